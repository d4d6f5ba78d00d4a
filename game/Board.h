#pragma once

#include "AnimationGeometry.h"
#include "BannerCourse.h"
#include "MissileCourse.h"

#include <functional>
#include <optional>
#include <variant>
#include <vector>

// What a press did.
enum class PressOutcome {
    Refused,       // the board is not in play, or the button is gone
    Safe,          // a safe button, with more of them left
    StageCleared,  // the last safe button of a stage before the last
    FinalCleared,  // the last safe button of the last stage
    Hit,
};

// Where a board stands. Each command fits some of these and is refused in
// the others.
enum class BoardState {
    NotDealt,        // before the first board
    InPlay,          // presses are taken; the menu may start over
    MissileFalling,  // a hit was pressed: the missile falls and explodes
    BannerSliding,   // the last safe button was pressed: the banner slides in
    Lost,            // retry
    StageCleared,    // next stage
    FinalCleared,    // start over
};

// A frame of whichever animation runs.
using AnimationFrame = std::variant<MissileFrame, BannerFrame>;

// One board of numbered buttons, some of them hidden hits, dealt at a stage,
// and the animation that shows how it ended. The rules alone: what the player
// sees is the window's to draw.
class Board {
public:
    static constexpr int kButtonCount = 10;
    static constexpr int kLastStage = kButtonCount - 1;

    // A uniform draw from 0 to n - 1.
    using Draw = std::function<int(int n)>;

    explicit Board(const AnimationGeometry& geometry = {});

    BoardState state() const { return state_; }
    const AnimationGeometry& geometry() const { return geometry_; }
    int stage() const { return stage_; }
    // Every safe button pressed: from the banner's start until the next deal.
    bool isCleared() const
    {
        return state_ == BoardState::BannerSliding || state_ == BoardState::StageCleared ||
               state_ == BoardState::FinalCleared;
    }
    bool isFinalStage() const { return stage_ >= kLastStage; }
    // The last stage has been cleared: its banner slides, or it has come to rest.
    bool isFinalClear() const { return isCleared() && isFinalStage(); }
    bool isHit(int button) const { return hits_.at(button); }
    bool isPressed(int button) const { return pressed_.at(button); }
    // The button pressed last: at a loss, the hit that was pressed.
    int lastPressed() const { return lastPressed_; }
    int pressCount() const { return pressCount_; }
    // The safe buttons not yet pressed; a hit pressed leaves the count as it was.
    int safeButtonsLeft() const { return kButtonCount - stage_ - safePressCount_; }
    bool isAnimating() const { return state_ == BoardState::MissileFalling || state_ == BoardState::BannerSliding; }
    // The animation has ended the board; only the end-of-board command goes on.
    bool hasEnded() const;
    // From the missile's impact until the next deal: where the explosion is,
    // or was last.
    std::optional<QPoint> explosionAt() const { return explosionAt_; }

    // The stage the first deal plays, as a resumed game starts. Refused once
    // a board is dealt.
    bool resumeAt(int stage);
    // The first board. Refused once a board is dealt.
    bool deal(const Draw& draw);
    // The end-of-board command: the same stage after a loss, the next after a
    // clear, stage 1 after the last. Refused unless the board has ended.
    bool finishBoard(const Draw& draw);
    // Stage 1, dealt afresh, whatever was reached. Refused unless in play.
    bool startOver(const Draw& draw);

    // A press the board would take now.
    bool canPress(int button) const;
    // A hit starts the missile and the last safe press the banner.
    PressOutcome press(int button);
    // One step of the running animation; its last frame ends the board.
    // Nothing while no animation runs.
    std::optional<AnimationFrame> animationTick();

    // The stage a save at close keeps, or nothing worth keeping: no board yet,
    // stage 1 not cleared, or the last stage cleared. A cleared board keeps
    // the stage it unlocked.
    std::optional<int> stageToSave() const;

private:
    void dealHits(const Draw& draw);

    AnimationGeometry geometry_;
    BoardState state_ = BoardState::NotDealt;
    int stage_ = 0;
    std::vector<bool> hits_;
    std::vector<bool> pressed_;
    int pressCount_ = 0;
    int safePressCount_ = 0;
    int lastPressed_ = 0;
    std::optional<QPoint> explosionAt_;
    std::variant<std::monostate, MissileCourse, BannerCourse> animation_;
};
