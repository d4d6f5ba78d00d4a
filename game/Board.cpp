/*
 * Runs the board as a state machine: a deal puts it in play, a press can start the missile or
 * banner, and animationTick carries that animation to an ended state, from which finishBoard deals
 * again. Calls that don't fit the current state are refused and change nothing. The stage outlives
 * each deal and sets how many hits are placed.
 */
#include "Board.h"

Board::Board(const AnimationGeometry& geometry) : geometry_(geometry) {}

bool Board::hasEnded() const
{
    return state_ == BoardState::Lost || state_ == BoardState::StageCleared || state_ == BoardState::FinalCleared;
}

// Leaves the state at NotDealt, so deal must still follow to place this stage's hits.
bool Board::resumeAt(int stage)
{
    if (state_ != BoardState::NotDealt)
        return false;
    stage_ = stage;
    return true;
}

bool Board::deal(const Draw& draw)
{
    if (state_ != BoardState::NotDealt)
        return false;
    dealHits(draw);
    return true;
}

bool Board::finishBoard(const Draw& draw)
{
    if (!hasEnded())
        return false;
    // The stage must move before dealHits, which reads it as the hit count: stage 3 cleared deals
    // stage 4, stage 3 lost deals 3 again.
    if (isCleared())
        stage_ = isFinalStage() ? 1 : stage_ + 1;
    dealHits(draw);
    return true;
}

bool Board::startOver(const Draw& draw)
{
    if (state_ != BoardState::InPlay)
        return false;
    stage_ = 1;
    dealHits(draw);
    return true;
}

void Board::dealHits(const Draw& draw)
{
    hits_.assign(kButtonCount, false);
    pressed_.assign(kButtonCount, false);
    // A repeated button doesn't count: at stage 3, draws 4, 4, 7, 0 take four turns. The draw must
    // return 0 to kButtonCount - 1, since it indexes hits_ unchecked.
    for (int placed = 0; placed < stage_ && placed < kButtonCount;) {
        const int button = draw(kButtonCount);
        if (!hits_[button]) {
            hits_[button] = true;
            ++placed;
        }
    }
    pressCount_ = 0;
    safePressCount_ = 0;
    explosionAt_.reset();
    animation_ = std::monostate();
    state_ = BoardState::InPlay;
}

bool Board::canPress(int button) const
{
    return state_ == BoardState::InPlay && button >= 0 && button < kButtonCount && !pressed_[button];
}

PressOutcome Board::press(int button)
{
    if (!canPress(button))
        return PressOutcome::Refused;
    pressed_[button] = true;
    lastPressed_ = button;
    ++pressCount_;
    if (hits_[button]) {
        animation_ = MissileCourse(geometry_.characterTopLeft.y(), geometry_.missileHeight,
                                   geometry_.characterTopLeft);
        state_ = BoardState::MissileFalling;
        return PressOutcome::Hit;
    }
    ++safePressCount_;
    if (safeButtonsLeft() != 0)
        return PressOutcome::Safe;
    animation_ = BannerCourse();
    state_ = BoardState::BannerSliding;
    return isFinalStage() ? PressOutcome::FinalCleared : PressOutcome::StageCleared;
}

std::optional<AnimationFrame> Board::animationTick()
{
    if (auto* missile = std::get_if<MissileCourse>(&animation_)) {
        const MissileFrame step = missile->tick();
        if (step.explosionAt)
            explosionAt_ = step.explosionAt;
        if (step.gameOver) {
            // Destroys the course that missile points to; step is a copy and can still be
            // returned.
            animation_ = std::monostate();
            state_ = BoardState::Lost;
        }
        return step;
    }
    if (auto* banner = std::get_if<BannerCourse>(&animation_)) {
        const BannerFrame step = banner->tick();
        if (step.rests) {
            animation_ = std::monostate();
            state_ = isFinalStage() ? BoardState::FinalCleared : BoardState::StageCleared;
        }
        return step;
    }
    return std::nullopt;
}

std::optional<int> Board::stageToSave() const
{
    const bool stageOneUncleared = stage_ == 1 && !isCleared();
    if (state_ == BoardState::NotDealt || stageOneUncleared || isFinalClear())
        return std::nullopt;
    // stage_ advances only in finishBoard, so a cleared stage 3 saves 4 here.
    return isCleared() ? stage_ + 1 : stage_;
}
