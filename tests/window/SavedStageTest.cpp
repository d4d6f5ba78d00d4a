/*
 * The tests play a game to a chosen point and close the window, or start it with a prepared
 * record.dat, then check prompts, file bytes and the stage on the board. Answers wait in
 * fakes.boxes.answers and must be queued before the call that opens the box, since the box opens
 * inside startGame(), close() or sessionMayEnd(). Boxes that were opened collect in
 * fakes.boxes.shown. The file outlives a window, so tests that loop over cases rewrite or remove
 * it, renew the fakes and drop the window on each pass.
 */
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "FileAccessOverride.h"
#include "SavedStageRecord.h"
#include "CaptionLabel.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

class SavedStageTest : public GameWindowTest {
protected:
    // Gives "(none)" when the file cannot be opened, so a missing record differs from an empty
    // one, which gives an empty array.
    QByteArray savedBytes() const
    {
        QFile file(dataFile("record.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    int promptsShown() const { return int(fakes.boxes.shown.size()); }
};

// How far a stage is played before the close. Missile and Lost both press firstIndex(true), and
// Banner and Cleared both press the safe buttons; the second of each pair also runs the animation
// to its end.
enum class Play { InPlay, Missile, Lost, Banner, Cleared };

} // namespace

TEST_F(SavedStageTest, SaveRuleAtClose)
{
    // Stage 4 is a value that no case below would save, so finding it afterwards proves that the
    // file was not rewritten.
    const QByteArray older = encodeSavedStage(4);
    // A stage still in play or lost is saved as itself, while a won one is saved as the next:
    // stage 1 at its banner writes 2, and stage 8 cleared writes 9. Clearing stage 9 leaves no
    // next stage, so the record is gone after the close and nothing is asked. Stage 1 without a
    // win asks nothing either and leaves the older file alone.
    const struct {
        const char* name;
        int stage;
        Play play;
        std::optional<BoxButton> answer;  // none: no question asked
        bool closes;
        QByteArray onDisk;
    } cases[] = {
        {"stage 1 in play asks nothing", 1, Play::InPlay, {}, true, older},
        {"stage 1 lost asks nothing", 1, Play::Lost, {}, true, older},
        {"stage 5 in play, Yes", 5, Play::InPlay, BoxButton::Yes, true, encodeSavedStage(5)},
        {"stage 5 falling missile, Yes", 5, Play::Missile, BoxButton::Yes, true, encodeSavedStage(5)},
        {"stage 5 lost, Yes", 5, Play::Lost, BoxButton::Yes, true, encodeSavedStage(5)},
        {"stage 1 banner, Yes", 1, Play::Banner, BoxButton::Yes, true, encodeSavedStage(2)},
        {"stage 8 cleared, Yes", 8, Play::Cleared, BoxButton::Yes, true, encodeSavedStage(9)},
        {"stage 9 final clear asks nothing", 9, Play::Cleared, {}, true, QByteArray("(none)")},
        {"stage 5, No keeps the older file", 5, Play::InPlay, BoxButton::No, true, older},
        {"stage 5, Cancel keeps everything", 5, Play::InPlay, BoxButton::Cancel, false, older},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes = {};
        writeDataFile(QStringLiteral("record.dat"), older);
        startGame();
        // Stage 4 is on disk at the start, so a prompt has already been recorded here. Without the
        // clearing, the count after the close would include it.
        fakes.boxes.shown.clear();  // the resume prompt
        dealStage(c.stage);
        if (c.play == Play::Missile || c.play == Play::Lost)
            press(firstIndex(true));
        if (c.play == Play::Banner || c.play == Play::Cleared)
            pressAllSafe();
        if (c.play == Play::Lost || c.play == Play::Cleared)
            tickAnimationToEnd();
        if (c.answer)
            fakes.boxes.answers = {*c.answer};

        EXPECT_EQ(form->widget().close(), c.closes);
        // The count is checked in both directions: a case without an answer must not open a box,
        // and a case with one must open exactly one.
        EXPECT_EQ(promptsShown(), c.answer ? 1 : 0);
        EXPECT_EQ(savedBytes(), c.onDisk);
        // The save may write the next stage, but the board keeps the current one: for stage 1 at
        // its banner the file holds 2 while stage() is still 1.
        EXPECT_EQ(form->board().stage(), c.stage);
        const bool songStopped = fakes.songDevice.sent.contains(QStringLiteral("execute: Stop FILE"));
        EXPECT_FALSE(songStopped) << "no song is on";
        // Ends this pass's window before the next pass replaces the fakes and the file.
        form.reset();
    }
}

TEST_F(SavedStageTest, SavePromptAsTheGameShowsIt)
{
    startGame();
    // A stage above 1 is needed here, because the close asks nothing for stage 1 in play.
    dealStage(3);
    fakes.boxes.answers = {BoxButton::Cancel};
    form->widget().close();
    // Asserted, not just expected, because the next line indexes the list. One box in total also
    // shows that the start itself asked nothing.
    ASSERT_EQ(promptsShown(), 1);
    const MessageBoxRequest& box = fakes.boxes.shown[0];
    EXPECT_EQ(box.text, QStringLiteral("ゲームを保存しますか？\r以前のデータは破棄されます。"));
    EXPECT_EQ(box.caption, QStringLiteral("確認"));
    EXPECT_EQ(box.icon, BoxIcon::Question);
    ASSERT_EQ(box.buttons.size(), 3u);
    EXPECT_EQ(box.buttons[0].caption, QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box.buttons[1].caption, QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(box.buttons[2].caption, QStringLiteral("キャンセル"));
    EXPECT_EQ(box.defaultButton, BoxButton::Yes);
    EXPECT_EQ(box.escapeButton, BoxButton::Cancel);
    // Cancel must leave the game as it was: the window stays up and the stage does not change.
    EXPECT_TRUE(form->widget().isVisible());
    EXPECT_EQ(form->board().stage(), 3);
}

TEST_F(SavedStageTest, ResumeAtTheStartTick)
{
    // Stages 1 to 9 are valid; 0, 10, -1 and the largest int fall back to stage 1. Two bytes are
    // too few: padded with zeros they would read as 5, yet stage 1 is expected. Bytes after the
    // fourth are ignored, so a 3 followed by "garbage" resumes at 3. The file is optional because
    // a missing file and an empty one differ: both lead to stage 1, but only the empty one brings
    // up the prompt.
    const struct {
        const char* name;
        std::optional<QByteArray> file;
        BoxButton answer;
        int stage;
    } cases[] = {
        {"no file", {}, BoxButton::Yes, 1},
        {"seven, Yes", encodeSavedStage(7), BoxButton::Yes, 7},
        {"seven, No", encodeSavedStage(7), BoxButton::No, 1},
        {"nine, Yes", encodeSavedStage(9), BoxButton::Yes, 9},
        {"empty file", QByteArray(), BoxButton::Yes, 1},
        {"two bytes", QByteArray("\x05\0", 2), BoxButton::Yes, 1},
        {"zero", encodeSavedStage(0), BoxButton::Yes, 1},
        {"ten", encodeSavedStage(10), BoxButton::Yes, 1},
        {"negative", encodeSavedStage(-1), BoxButton::Yes, 1},
        {"huge", encodeSavedStage(0x7fffffff), BoxButton::Yes, 1},
        {"longer than four bytes", encodeSavedStage(3) + "garbage", BoxButton::Yes, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes = {};
        // The record of the previous pass would still be there, and the case without a file needs
        // it gone.
        removeDataFile(QStringLiteral("record.dat"));
        if (c.file)
            writeDataFile(QStringLiteral("record.dat"), *c.file);
        fakes.boxes.answers = {c.answer};
        startGame();
        // The prompt depends on the file being there, not on its contents: even an unusable record
        // is asked about first.
        EXPECT_EQ(promptsShown(), c.file ? 1 : 0);
        EXPECT_EQ(form->board().stage(), c.stage);
        EXPECT_EQ(form->stageLabel()->caption(), QString::number(c.stage));
        // Each stage has one safe button fewer than the one before: 9 on stage 1, 3 on stage 7, 1
        // on stage 9.
        EXPECT_EQ(form->safeButtonsLeftLabel()->caption(), QString::number(10 - c.stage));
        if (c.file) {
            EXPECT_EQ(savedBytes(), *c.file) << "reading leaves the file as it was";
        }
        form.reset();
    }
}

TEST_F(SavedStageTest, ResumePromptAsTheGameShowsIt)
{
    writeDataFile(QStringLiteral("record.dat"), encodeSavedStage(6));
    int ticksInsidePrompt = 0;
    // Runs while the resume prompt is still open, so the timer ticks arrive in the middle of the
    // start. They must neither open a second prompt nor deal a board beneath the first.
    fakes.boxes.whileOpen = [&](const MessageBoxRequest&) {
        for (; ticksInsidePrompt < 3; ++ticksInsidePrompt)
            form->tickStartAndLoopTimer();  // the player takes a few seconds
    };
    startGame();
    ASSERT_EQ(promptsShown(), 1);
    const MessageBoxRequest& box = fakes.boxes.shown[0];
    EXPECT_EQ(box.text, QStringLiteral("前回の続きからゲームを始めますか？"));
    EXPECT_EQ(box.caption, QStringLiteral("確認"));
    EXPECT_EQ(box.icon, BoxIcon::Question);
    ASSERT_EQ(box.buttons.size(), 2u);
    EXPECT_EQ(box.defaultButton, BoxButton::Yes);
    EXPECT_EQ(box.escapeButton, BoxButton::No);
    EXPECT_EQ(fakes.random.reseeds, 1) << "the board is dealt once, after the answer";
    // The counter stops at three, so the ticks delivered inside the prompt do not push it further.
    EXPECT_EQ(form->startAndLoopTimerTicks(), 3);
}

TEST_F(SavedStageTest, UnreadableSavedStageIsReportedAndStageOneIsDealt)
{
    writeDataFile(QStringLiteral("record.dat"), encodeSavedStage(6));
    // Takes away every permission but leaves the file in place, so the start still finds a record
    // to ask about and fails only when it reads it.
    QFile::setPermissions(dataFile("record.dat"), QFileDevice::Permissions());
    // A superuser is not held back by permission bits, so this has to be in force before
    // startGame() reads the file.
    WithoutFileAccessOverride asAPlayer;
    fakes.boxes.answers = {BoxButton::Yes};
    GameWindow& window = startGame();
    // The resume prompt comes first and the error second: the file is opened only after the player
    // has said Yes.
    ASSERT_EQ(promptsShown(), 2);
    EXPECT_EQ(fakes.boxes.shown[1].text,
              QStringLiteral("ファイル %1 は開けません.").arg(dataFile("record.dat")));
    EXPECT_EQ(window.board().stage(), 1);
    EXPECT_TRUE(window.numberButton(9)->isVisible()) << "a board was dealt";
    EXPECT_TRUE(window.gameMenu()->isEnabled());
}

TEST_F(SavedStageTest, SaveThatCannotBeWrittenKeepsTheWindowAndTheOldRecord)
{
    const QByteArray older = encodeSavedStage(4);
    writeDataFile(QStringLiteral("record.dat"), older);
    // Answers the resume prompt that the stage 4 record brings up; the answer for the close is
    // queued later.
    fakes.boxes.answers = {BoxButton::No};
    startGame();
    dealStage(2);
    pressAllSafe();
    tickAnimationToEnd();
    // Without write permission on the folder no file can be created in it, although the existing
    // record.dat could still be opened for writing. The failure expected below therefore relies on
    // the save making a new file. The execute bit stays so that paths inside the folder can still
    // be reached.
    QFile::setPermissions(programFolder() + "data", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        WithoutFileAccessOverride asAPlayer;
        fakes.boxes.answers = {BoxButton::Yes};
        // A save that fails refuses the close, just as Cancel does, so the player does not lose
        // the stage.
        EXPECT_FALSE(form->widget().close());
    }
    // Gives the folder its write permission back, so that files in it can be created and deleted
    // again.
    QFile::setPermissions(programFolder() + "data", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(fakes.boxes.shown.back().text,
              QStringLiteral("ファイル %1 を作成できません.").arg(dataFile("record.dat")));
    EXPECT_TRUE(form->widget().isVisible());
    EXPECT_EQ(savedBytes(), older);
    EXPECT_EQ(form->board().stage(), 2) << "the stage in memory is not raised";
    // Stage 2 is cleared, so the save would have written 3. Had the failed attempt raised the
    // stage in memory as well, this click would lead to 4.
    form->endOfBoardButton()->click();
    EXPECT_EQ(form->board().stage(), 3) << "so no stage is skipped";
}

TEST_F(SavedStageTest, SaveWithoutADataFolderIsReported)
{
    startGame();
    dealStage(3);
    // Removed only after the start, which reads its own files from the same folder.
    QDir(programFolder() + "data").removeRecursively();
    fakes.boxes.answers = {BoxButton::Yes};
    EXPECT_FALSE(form->widget().close());
    EXPECT_EQ(fakes.boxes.shown.back().text,
              QStringLiteral("ファイル %1 を作成できません.").arg(dataFile("record.dat")));
}

TEST_F(SavedStageTest, SessionEndAsksTheCloseQueryOnce)
{
    startGame();
    dealStage(6);
    // This answer serves only the first query. Cancel is not remembered, so the next
    // sessionMayEnd() asks again.
    fakes.boxes.answers = {BoxButton::Cancel};
    EXPECT_FALSE(form->sessionMayEnd()) << "Cancel asks the session to stay";
    EXPECT_TRUE(form->widget().isVisible());

    fakes.boxes.answers = {BoxButton::Yes};
    EXPECT_TRUE(form->sessionMayEnd());
    EXPECT_EQ(savedBytes(), encodeSavedStage(6));
    // The query was already answered with Yes, and the close relies on that. The two prompts
    // counted below belong to the two sessionMayEnd() calls.
    EXPECT_TRUE(form->widget().close());
    EXPECT_EQ(promptsShown(), 2) << "the close that ends the session does not ask again";
}
