/*
 * Words the two questions as message box requests and turns the answers into a stage number or a
 * leave to close. Both methods ask the game first, so no box comes up when there is no stage to
 * resume or to save.
 */
#include "SavedStagePrompts.h"

#include "GameController.h"
#include "MessageBoxes.h"

namespace {

const QString kPromptCaption = QStringLiteral("確認");
const BoxButtonSpec kYes{BoxButton::Yes, QStringLiteral("はい(&Y)")};
const BoxButtonSpec kNo{BoxButton::No, QStringLiteral("いいえ(&N)")};
const BoxButtonSpec kCancel{BoxButton::Cancel, QStringLiteral("キャンセル")};

MessageBoxRequest resumePrompt()
{
    return {QStringLiteral("前回の続きからゲームを始めますか？"), kPromptCaption, BoxIcon::Question,
            {kYes, kNo}, BoxButton::Yes, BoxButton::No};
}

MessageBoxRequest savePrompt()
{
    return {QStringLiteral("ゲームを保存しますか？\r以前のデータは破棄されます。"), kPromptCaption,
            BoxIcon::Question, {kYes, kNo, kCancel}, BoxButton::Yes, BoxButton::Cancel};
}

} // namespace

int SavedStagePrompts::askToResume(const GameController& game) const
{
    if (!game.hasSavedStage())
        return 1;
    // Any answer but Yes plays from stage 1; the saved stage is not touched here.
    if (messageBoxes_.show(resumePrompt()) != BoxButton::Yes)
        return 1;
    return game.resumableStage();
}

bool SavedStagePrompts::askToSaveAtClose(GameController& game) const
{
    if (!game.board().stageToSave())
        return true;
    const BoxButton answer = messageBoxes_.show(savePrompt());
    if (answer == BoxButton::Cancel)
        return false;
    // No falls through without saving and the close goes on. A save that throws leaves before true
    // is returned.
    if (answer == BoxButton::Yes)
        game.saveStage();
    return true;
}
