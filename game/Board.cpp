#include "Board.h"

#include <stdexcept>

void Board::resumeAt(int stage)
{
    stage_ = stage;
    cleared_ = false;
}

void Board::deal(const Draw& draw)
{
    if (cleared_) {
        stage_ = isFinalStage() ? 1 : stage_ + 1;
        cleared_ = false;
    }
    hits_.assign(kButtonCount, false);
    pressed_.assign(kButtonCount, false);
    for (int placed = 0; placed < stage_ && placed < kButtonCount;) {
        const int button = draw(kButtonCount);
        if (!hits_[button]) {
            hits_[button] = true;
            ++placed;
        }
    }
    pressCount_ = 0;
    dealt_ = true;
    ended_ = false;
    animation_ = std::monostate();
}

void Board::startOver(const Draw& draw)
{
    stage_ = 1;
    cleared_ = false;
    deal(draw);
}

PressOutcome Board::press(int button)
{
    if (!dealt_ || isAnimating() || ended_ || button < 0 || button >= kButtonCount || pressed_[button])
        return PressOutcome::Refused;
    pressed_[button] = true;
    lastPressed_ = button;
    ++pressCount_;
    if (hits_[button])
        return PressOutcome::Hit;
    if (safeButtonsLeft() != 0)
        return PressOutcome::Safe;
    cleared_ = true;
    return isFinalStage() ? PressOutcome::FinalCleared : PressOutcome::StageCleared;
}

void Board::launchMissile(const MissileCourse& course)
{
    animation_ = course;
}

void Board::slideBanner()
{
    animation_ = BannerCourse();
}

AnimationFrame Board::animationTick()
{
    AnimationFrame frame;
    if (auto* missile = std::get_if<MissileCourse>(&animation_)) {
        const MissileFrame step = missile->tick();
        ended_ = step.gameOver;
        frame = step;
    } else if (auto* banner = std::get_if<BannerCourse>(&animation_)) {
        const BannerFrame step = banner->tick();
        ended_ = step.rests;
        frame = step;
    } else {
        throw std::logic_error("no animation runs");
    }
    if (ended_)
        animation_ = std::monostate();
    return frame;
}

std::optional<int> Board::stageToSave() const
{
    const bool stageOneUncleared = stage_ == 1 && !cleared_;
    const bool finalCleared = cleared_ && isFinalStage();
    if (!dealt_ || stageOneUncleared || finalCleared)
        return std::nullopt;
    return cleared_ ? stage_ + 1 : stage_;
}
