/*
 * Carries the stage from one run to the next through a small record file. ResumeSavedStage sets
 * game.Stage, so it has to run before SetupBoard places that many hits. FormCloseQuery offers to
 * save when the window closes, and DeleteSavedStage drops the record after the final clear.
 */
#include "TForm1.h"

#include "FileAccess.h"
#include "MessageBoxes.h"
#include "SavedStageFile.h"

#include <QFile>

namespace {

const QString kSavedStageFile = QStringLiteral("data/record.dat");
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

void TForm1::ResumeSavedStage()
{
    // Stands whenever there is no record or the player declines to resume.
    game.Stage = 1;
    const QString path = recordPath(kSavedStageFile);
    if (!fileExists(path))
        return;
    if (services.messageBoxes.show(resumePrompt()) != BoxButton::Yes)
        return;
    // Too short or out of range: the game begins at stage 1, the file stays.
    game.Stage = readSavedStage(path, kNumberButtons - 1).value_or(1);
}

bool TForm1::hasSomethingToSave() const
{
    // Stage 1 is where a game without a record begins anyway, so saving it would gain nothing.
    const bool stageOneUncleared = game.Stage == 1 && !game.Cleared;
    const bool finalCleared = game.Cleared && game.Stage >= game.ButtonCount - 1;
    return started_ && !stageOneUncleared && !finalCleared;
}

void TForm1::FormCloseQuery(bool& CanClose)
{
    // CanClose is left as the caller set it; only Cancel changes it.
    if (!hasSomethingToSave())
        return;
    const BoxButton answer = services.messageBoxes.show(savePrompt());
    if (answer == BoxButton::Cancel) {
        CanClose = false;
        return;
    }
    // Declining still lets the window close, and the earlier record stays.
    if (answer != BoxButton::Yes)
        return;
    // Only the value written carries a cleared board's advance, so a failed
    // save skips no stage at the next deal.
    writeSavedStage(recordPathForWriting(kSavedStageFile), game.Cleared ? game.Stage + 1 : game.Stage);
}

void TForm1::DeleteSavedStage()
{
    const QString path = recordPath(kSavedStageFile);
    if (fileExists(path))
        QFile::remove(path);
}
