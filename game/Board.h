#pragma once

#include "BannerCourse.h"
#include "MissileCourse.h"

#include <functional>
#include <optional>
#include <variant>
#include <vector>

// What a press did.
enum class PressOutcome {
    Refused,       // an animation runs, the board has ended, or the button is gone
    Safe,          // a safe button, with more of them left
    StageCleared,  // the last safe button of a stage before the last
    FinalCleared,  // the last safe button of the last stage
    Hit,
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

    int stage() const { return stage_; }
    bool isCleared() const { return cleared_; }
    bool isFinalStage() const { return stage_ >= kLastStage; }
    bool isHit(int button) const { return hits_.at(button); }
    bool isPressed(int button) const { return pressed_.at(button); }
    // The button pressed last: at a loss, the hit that was pressed.
    int lastPressed() const { return lastPressed_; }
    int pressCount() const { return pressCount_; }
    int safeButtonsLeft() const { return kButtonCount - stage_ - pressCount_; }
    bool isAnimating() const { return !std::holds_alternative<std::monostate>(animation_); }
    // The animation has ended the board; only a new deal goes on.
    bool hasEnded() const { return ended_; }

    // The stage the next deal plays, as a resumed game starts.
    void resumeAt(int stage);
    // Hides the hits afresh. After a clear the stage moves on, and after the
    // last stage comes stage 1 again.
    void deal(const Draw& draw);
    // Stage 1, dealt afresh, whatever was reached.
    void startOver(const Draw& draw);

    PressOutcome press(int button);

    // The animations that show a hit and a clear. Presses are refused from
    // their start until the next deal.
    void launchMissile(const MissileCourse& course);
    void slideBanner();
    // One step of the running animation; its last frame ends the board.
    AnimationFrame animationTick();

    // The stage a save at close keeps, or nothing worth keeping: no board yet,
    // stage 1 not cleared, or the last stage cleared. A cleared board keeps
    // the stage it unlocked.
    std::optional<int> stageToSave() const;

private:
    int stage_ = 0;
    bool cleared_ = false;
    bool dealt_ = false;
    bool ended_ = false;
    std::vector<bool> hits_;
    std::vector<bool> pressed_;
    int pressCount_ = 0;
    int lastPressed_ = 0;
    std::variant<std::monostate, MissileCourse, BannerCourse> animation_;
};
