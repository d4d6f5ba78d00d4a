#include "MainWindow.h"

#include "DataFiles.h"
#include "FileAccess.h"
#include "MessageBoxes.h"
#include "SavedStageFile.h"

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

void MainWindow::resumeSavedStage()
{
    board_.resumeAt(1);
    const QString path = recordPath(kSavedStageRecord);
    if (!fileExists(path))
        return;
    if (services_.messageBoxes.show(resumePrompt()) != BoxButton::Yes)
        return;
    // Too short or out of range: the game begins at stage 1, the file stays.
    board_.resumeAt(readSavedStage(path, Board::kLastStage).value_or(1));
}

void MainWindow::askToSaveAtClose(bool& mayClose)
{
    const std::optional<int> stage = board_.stageToSave();
    if (!stage)
        return;
    const BoxButton answer = services_.messageBoxes.show(savePrompt());
    if (answer == BoxButton::Cancel) {
        mayClose = false;
        return;
    }
    if (answer != BoxButton::Yes)
        return;
    writeSavedStage(recordPathForWriting(kSavedStageRecord), *stage);
}

void MainWindow::deleteSavedStage()
{
    const QString path = recordPath(kSavedStageRecord);
    if (fileExists(path))
        removeFile(path);
}
