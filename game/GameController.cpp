#include "GameController.h"

#include "SavedStageStore.h"

#include <QtGlobal>

GameController::GameController(SavedStageStore& savedStage, FreshDraw freshDraw, QObject* parent)
    : QObject(parent), savedStage_(savedStage), freshDraw_(std::move(freshDraw)), animationTimer_(this)
{
    animationTimer_.setObjectName(QStringLiteral("animationTimer"));
    animationTimer_.setInterval(kAnimationInterval);
    animationTimer_.setTimerType(Qt::PreciseTimer);  // the default is coarse, ±5 %
    connect(&animationTimer_, &QTimer::timeout, this, &GameController::animationTick);
}

void GameController::start(int stage)
{
    if (board_.resumeAt(stage) && board_.deal(freshDraw_()))
        changedByDeal();
}

void GameController::press(int button)
{
    const PressOutcome outcome = board_.press(button);
    if (outcome == PressOutcome::Refused)
        return;
    if (const std::optional<GameSound> sound = soundOf(outcome))
        emit soundStarted(*sound);
    if (outcome == PressOutcome::FinalCleared)
        savedStage_.forget();  // the day's fortune is complete: nothing left to resume
    emit pressed(button, outcome);
    changed();
}

void GameController::finishBoard()
{
    if (board_.hasEnded() && board_.finishBoard(freshDraw_()))
        changedByDeal();
}

void GameController::startOver()
{
    if (board_.startOver(freshDraw_()))
        changedByDeal();
}

void GameController::dealStage(int stage)
{
    Board fresh(board_.geometry());
    fresh.resumeAt(stage);
    fresh.deal(freshDraw_());
    board_ = fresh;
    changedByDeal();
}

void GameController::animationTick()
{
    const BoardState stateBefore = board_.state();
    const std::optional<QPoint> explosionBefore = board_.explosionAt();
    const std::optional<AnimationFrame> frame = board_.animationTick();
    if (!frame) {  // refused: no animation runs
        if (animationTimer_.isActive()) {  // the timer runs only while the board animates
            qWarning("The animation timer ran while no animation runs.");
            Q_ASSERT_X(false, "GameController::animationTick", "timer without an animation");
            animationTimer_.stop();
        }
        return;
    }
    emit animationFrame(*frame);
    const auto* missile = std::get_if<MissileFrame>(&*frame);
    if (missile && missile->explosionAt)
        emit soundStarted(GameSound::Explosion);  // anew on every tick of the explosion
    // Most ticks only move a sprite in the frame: the board shows no change.
    if (board_.state() != stateBefore || board_.explosionAt() != explosionBefore)
        changed();
}

bool GameController::hasSavedStage() const
{
    return savedStage_.isKept();
}

int GameController::resumableStage() const
{
    // Too short or out of range: the game begins at stage 1, the record stays.
    return savedStage_.keptStage(Board::kLastStage).value_or(1);
}

void GameController::saveStage()
{
    if (const std::optional<int> stage = board_.stageToSave())
        savedStage_.keep(*stage);
}

void GameController::changed()
{
    if (board_.isAnimating() != animationTimer_.isActive()) {
        if (board_.isAnimating())
            animationTimer_.start();
        else
            animationTimer_.stop();
    }
    emit boardChanged();
}

void GameController::changedByDeal()
{
    emit dealt(board_.stage());
    changed();
}
