#include "StartUp.h"

#include "BackgroundMusic.h"
#include "ErrorBox.h"
#include "GameController.h"
#include "MusicMenu.h"
#include "SavedStagePrompts.h"

#include <QCoreApplication>

namespace {

constexpr int kInterval = 1000;
constexpr int kStartTick = 2;
constexpr int kTickCountCap = 3;

} // namespace

StartUp::StartUp(GameController& game, BackgroundMusic& music, MusicMenu& musicMenu,
                 const SavedStagePrompts& prompts, const ErrorReporter& errors, QObject* parent)
    : QObject(parent), game_(game), music_(music), musicMenu_(musicMenu), prompts_(prompts), errors_(errors),
      startAndLoopTimer_(this)
{
    setObjectName(QStringLiteral("startUp"));
    startAndLoopTimer_.setObjectName(QStringLiteral("startAndLoopTimer"));
    startAndLoopTimer_.setInterval(kInterval);
    connect(&startAndLoopTimer_, &QTimer::timeout, this, [this] { errors_.run([this] { tick(); }); });
    startAndLoopTimer_.start();
}

void StartUp::windowShown()
{
    if (shown_)
        return;
    shown_ = true;
    errors_.run([this] { musicMenu_.loadRememberedSong(); });
    // A start tick that came while creation was still waiting on a box runs now.
    if (startPending_)
        QTimer::singleShot(0, this, [this] { runStartSequence(); });
}

// The start sequence runs after this handler has returned, so the timer goes
// on ticking, and the song on looping, while its prompts wait for the player.
void StartUp::tick()
{
    if (ticks_ < kTickCountCap) {
        ++ticks_;
        if (ticks_ == kStartTick) {
            if (shown_) {
                QTimer::singleShot(0, this, [this] {
                    errors_.run([this] {
                        runStartSequence();
                        music_.keepLooping();
                    });
                });
            } else {
                startPending_ = true;
            }
            return;
        }
    }
    music_.keepLooping();
}

void StartUp::runStartSequence()
{
    startPending_ = false;
    if (music_.isOn()) {
        QCoreApplication::processEvents();
        music_.start();
    }
    // A saved stage that cannot be read must not leave the run without a board.
    int stage = 1;
    errors_.run([&] { stage = prompts_.askToResume(game_); });
    game_.start(stage);
}
