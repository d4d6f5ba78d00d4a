// Long random play on the real window: presses, ticks, restarts, the menus,
// song choices, the version dialog and closes, with the board's rules and the
// records on disk checked after every event.
//
// ZUMONAPPA_SOAK_EVENTS sets the number of events (3000 by default) and
// ZUMONAPPA_SOAK_SEED the seed (1); tests/reliability/soak.sh runs it long.
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "FileContents.h"
#include "SavedStageRecord.h"
#include "CaptionLabel.h"
#include "VersionDialog.h"
#include "audio/MciSongDevice.h"
#include "audio/SongPlayer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>

namespace {

// Used when ZUMONAPPA_SOAK_EVENTS is unset or not a whole number.
constexpr int kDefaultEvents = 3000;
// A close that succeeds starts the next run inside the same event, so the boxes of the old window
// and of the new one count together against this limit.
constexpr int kMostBoxesPerEvent = 3;
// The growth allowed from one checkpoint to the next, not from the first: 200 objects at one
// checkpoint may be at most 206 at the next.
constexpr double kMemoryGrowthAllowed = 0.03;
constexpr int kDealsBeforeMemorySettles = 1000;

// AddressSanitizer holds freed memory back for a while, so the resident size
// only says something in a plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeIsMeaningful = false;
#else
constexpr bool kResidentSizeIsMeaningful = true;
#endif

// A variable that is unset or doesn't parse as an int leaves ok false and gives the fallback, so
// "abc" counts as 3000 events and not as 0.
int fromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// A player that opens only files that begin like a MIDI file.
class ModelSongPlayer : public SongPlayer {
public:
    // A missing file fails at the open, a file with other first bytes at the comparison; a file
    // shorter than four bytes can't match either.
    bool open(const QString& path) override
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.read(4) == "MThd";
    }
    bool openFailed() const override { return false; }
    void play() override { playing = true; }
    void stop() override { playing = false; }
    void seekToStart() override { playing = false; }
    bool isPlaying() const override { return playing; }
    void close() override { playing = false; }
    bool playing = false;
};

// What is alive: every widget, and every object the main window owns.
struct LiveObjects {
    int widgets = 0;
    int windowObjects = 0;
    long residentKiB = 0;
};

// The second number in statm is the resident size in pages, counted here as 4 KiB each: 25000
// pages give 100000 KiB. If the file can't be read, the result is 0.
long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// Plays many runs of the program in one test. The window and the song device are replaced at each
// run, while the fakes, the random engine, the counters and the files on disk carry on, so that
// deals and memory can be compared across runs.
class SoakTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        goodSong = programFolder() + QStringLiteral("good song.mid");
        corruptSong = programFolder() + QStringLiteral("corrupt song.mid");
        missingSong = programFolder() + QStringLiteral("missing song.mid");
        // The length is given because the header holds zero bytes; without it QByteArray would
        // stop at the first one and write only "MThd". The missing song is never written, which is
        // its whole purpose.
        writeFile(goodSong, QByteArray("MThd\0\0\0\6\0\0\0\1\1\xe0", 14));
        writeFile(corruptSong, QByteArray("this is not a song"));
        fakes.boxes.whileOpen = [this](const MessageBoxRequest& request) { onBox(request); };
        songDevice = std::make_unique<MciSongDevice>(songPlayer, fakes.boxes, QStringLiteral("ズモナッパ"));
    }

    // The window holds a reference to the song device, and this class's members are destroyed
    // before those of the base class, so the window has to go first.
    void TearDown() override
    {
        form.reset();
    }

    // createWindow() calls this override, so each window gets the device that songDevice points to
    // at that moment, in place of the recording one in the fakes.
    PlatformServices windowServices() override
    {
        return {fakes.boxes, fakes.fileDialog, *songDevice, fakes.effectSounds,
                fakes.linkOpener, fakes.random, runningProgramPath()};
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A new run of the program in the same folder.
    void newRun()
    {
        // The order matters: the old window must be gone before its device is replaced, and the
        // new device must exist before createWindow() hands it out.
        form.reset();
        songDevice = std::make_unique<MciSongDevice>(songPlayer, fakes.boxes, QStringLiteral("ズモナッパ"));
        createWindow();
        form->animationTimer()->setInterval(24 * 3600 * 1000);  // time is stepped by the test alone
        // One answer is queued for the question whether to resume. If the two ticks ask nothing,
        // it is cleared below, so that it can't answer a later box.
        fakes.boxes.answers = {pick({BoxButton::Yes, BoxButton::No})};  // to resume or not
        tickStartAndLoopTimer(2);
        fakes.boxes.answers.clear();
    }

    // Draws from the seeded engine, so a seed repeats the same choices with the same standard
    // library. The list must not be empty: size() - 1 would wrap round to a huge index.
    template <class T>
    T pick(std::initializer_list<T> choices)
    {
        return choices.begin()[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(events)];
    }

    bool inPlay() const { return !form->animationTimer()->isActive() && !form->endOfBoardButton()->isVisible(); }

    // Leaves out whether the board is in play, so that pressAButton() also tries buttons that are
    // shown but should not react.
    std::vector<ColouredButton*> pressableButtons() const
    {
        std::vector<ColouredButton*> buttons;
        for (ColouredButton* button : form->numberButtons()) {
            if (button && button->isVisible() && button->isEnabled())
                buttons.push_back(button);
        }
        return buttons;
    }

    void onBox(const MessageBoxRequest& request)
    {
        ++boxesThisEvent;
        if (request.icon == BoxIcon::Stop)
            ++errorBoxes;
    }

    // One event a player or the clock could cause, chosen at random. While
    // an animation runs its ticks come far more often than a player acts, and
    // a player who sees the end-of-board button mostly clicks it.
    void randomEvent()
    {
        // The first two branches depend on the state and the rest split what remains. With the
        // end-of-board button shown and no animation, rolls 0 to 399 click it, 400 to 499 press a
        // number button and 500 to 699 click it again: 60 percent clicks. During an animation 0 to
        // 749 tick, and a roll of 800 starts over.
        const int roll = std::uniform_int_distribution<int>(0, 999)(events);
        if (form->animationTimer()->isActive() && roll < 750)
            tickTimer1();
        else if (form->endOfBoardButton()->isVisible() && roll < 400)
            clickIfShown();
        else if (roll < 500)
            pressAButton();
        else if (roll < 700)
            clickIfShown();
        else if (roll < 850)
            choose(form->gameMenu(), form->startOverAction());
        else if (roll < 900)
            tickStartAndLoopTimer();
        else if (roll < 950)
            choose(form->musicMenu(), pick({form->playMusicAction(), form->stopMusicAction()}));
        else if (roll < 985)
            chooseSong();
        else if (roll < 995)
            showVersionDialog();
        else
            tryToClose();
    }

    // A menu item is reached only through its enabled menu.
    static void choose(QAction* menu, QAction* item)
    {
        if (menu->isEnabled())
            item->trigger();
    }

    void pressAButton()
    {
        const std::vector<ColouredButton*> buttons = pressableButtons();
        if (buttons.empty())
            return;
        ColouredButton* button = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(events)];
        // The state is read before the click, because the click itself may end play. A press that
        // was not acceptable must leave the count, the label and the button as they were; an
        // accepted one is checked by expectBoardRules().
        const bool accepted = inPlay();
        const int pressCount = form->board().pressCount();
        const QString count = form->safeButtonsLeftLabel()->caption();
        button->click();
        ++presses;
        if (!accepted) {
            EXPECT_EQ(form->board().pressCount(), pressCount) << "a press was taken while the board was not in play";
            EXPECT_EQ(form->safeButtonsLeftLabel()->caption(), count);
            EXPECT_TRUE(button->isVisible() && button->isEnabled());
        }
    }

    void tickTimer1()
    {
        if (form->animationTimer()->isActive())
            form->tickAnimation();
    }

    void clickIfShown()
    {
        if (form->endOfBoardButton()->isVisible())
            form->endOfBoardButton()->click();
    }

    void chooseSong()
    {
        const std::optional<QString> choice = pick<std::optional<QString>>({goodSong, corruptSong, missingSong, {}});
        fakes.fileDialog.answer = choice;
        // Noted before the command runs, in the exact bytes the record should hold. Corrupt and
        // missing songs are noted too, so either may turn up in the record. A cancelled dialog or
        // a disabled menu adds nothing.
        if (choice && form->musicMenu()->isEnabled())
            chosenSongs.insert(QFile::encodeName(*choice) + "\r\n");
        choose(form->musicMenu(), form->chooseSongAction());
    }

    void showVersionDialog()
    {
        form->whileVersionDialogOpen([](VersionDialog& dialog) { dialog.close(); });
    }

    void tryToClose()
    {
        fakes.boxes.answers = {pick({BoxButton::Yes, BoxButton::No, BoxButton::Cancel})};
        // close() returns false when the window refuses to close; the same run then goes on.
        if (form->widget().close()) {
            ++runs;
            newRun();
        }
    }

    // The records on disk are always the old content or a whole new one.
    void expectRecordsWhole(const QByteArray& oldStage, const QByteArray& oldSong)
    {
        const QByteArray stage = contentOf(dataFile("record.dat"));
        // A record that the event left alone passes without being decoded. A changed one must be
        // gone, or be exactly four bytes that decode to a stage from 1 to 9.
        if (stage != oldStage && stage != "(none)") {
            EXPECT_TRUE(decodeSavedStage(stage, 9) && stage.size() == 4) << "record.dat: " << stage.toHex().data();
        }
        const QByteArray song = contentOf(dataFile("record.txt"));
        // Stricter than for the stage: if the song record disappears, "(none)" is not among the
        // chosen songs and the check fails.
        if (song != oldSong) {
            EXPECT_EQ(chosenSongs.count(song), 1u) << "record.txt: " << song.data();
        }
    }

    void expectBoardRules()
    {
        const Board& board = form->board();
        if (form->startAndLoopTimerTicks() < 2) {
            EXPECT_FALSE(form->gameMenu()->isEnabled());
            return;
        }
        // A failed ASSERT leaves only this function; the event loop then stops on HasFailure().
        ASSERT_GE(board.stage(), 1);
        ASSERT_LE(board.stage(), 9);
        EXPECT_EQ(form->gameMenu()->isEnabled(), inPlay()) << "the Game menu is enabled in play only";
        if (!inPlay())
            return;
        int hidden = 0;
        for (const ColouredButton* button : form->numberButtons()) {
            hidden += button->isVisible() ? 0 : 1;
            EXPECT_EQ(button->isEnabled(), button->isVisible()) << "a hidden button offers nothing to press";
        }
        // The stage is also the number of hits on the board. At stage 3 there are 3 hits and 7
        // safe buttons, and after 2 safe presses the label must read 10 - 3 - 2 = 5.
        EXPECT_EQ(int(indices(true).size()), board.stage());
        EXPECT_EQ(board.pressCount(), hidden) << "in play every press so far was safe";
        EXPECT_EQ(form->stageLabel()->caption(), QString::number(board.stage()));
        EXPECT_EQ(form->safeButtonsLeftLabel()->caption(), QString::number(10 - board.stage() - board.pressCount()));
    }

    LiveObjects liveObjects() const
    {
        return {int(QApplication::allWidgets().size()), int(form->widget().findChildren<QObject*>().size()),
                residentKiB()};
    }

    // At 10, 100, 1000, 10000 ... deals, nothing that the game owns grows with
    // the deals, and from 1000 deals on neither does the resident size (before
    // that, the caches of fonts and drawn buttons are still filling).
    void checkMemoryAtDealCount()
    {
        // Reseeds stand for deals here. The fake generator outlives the windows, so the number
        // grows over all runs.
        const int deals = fakes.random.reseeds;
        if (deals < nextCheckpoint)
            return;
        const LiveObjects now = liveObjects();
        std::cout << "after " << deals << " deals: " << now.widgets << " widgets, " << now.windowObjects
                  << " objects in the main window, resident " << now.residentKiB << " KiB" << std::endl;
        // The first checkpoint has nothing to compare with and only stores its reading.
        if (lastCheckpoint) {
            EXPECT_LE(now.widgets, lastCheckpoint->widgets * (1 + kMemoryGrowthAllowed));
            EXPECT_LE(now.windowObjects, lastCheckpoint->windowObjects * (1 + kMemoryGrowthAllowed));
        }
        // nextCheckpoint still holds the checkpoint just reached. At 1000 the size is only stored;
        // at 10000 it is compared for the first time, with the reading from 1000.
        if (kResidentSizeIsMeaningful && lastCheckpoint && nextCheckpoint > kDealsBeforeMemorySettles) {
            EXPECT_LE(now.residentKiB, lastCheckpoint->residentKiB * (1 + kMemoryGrowthAllowed))
                << "resident size after " << deals << " deals";
        }
        lastCheckpoint = now;
        nextCheckpoint *= 10;
    }

    QString goodSong, corruptSong, missingSong;
    // Declared before the device built on it, so that it is destroyed after the device.
    ModelSongPlayer songPlayer;
    std::unique_ptr<MciSongDevice> songDevice;
    std::mt19937 events;
    // Never emptied, because the record on disk outlives a run and may name a song chosen long
    // before.
    std::set<QByteArray> chosenSongs;
    int boxesThisEvent = 0;
    int errorBoxes = 0;
    int presses = 0;
    // Starts at 1 for the run that the test opens before its first event.
    int runs = 1;
    int nextCheckpoint = 10;
    std::optional<LiveObjects> lastCheckpoint;
};

} // namespace

TEST_F(SoakTest, RandomPlayKeepsTheBoardAndTheRecordsWhole)
{
    const int total = fromEnvironment("ZUMONAPPA_SOAK_EVENTS", kDefaultEvents);
    // Seeded before newRun(), which already draws the answer to the resume question.
    events.seed(fromEnvironment("ZUMONAPPA_SOAK_SEED", 1));
    newRun();
    // Stops at the first event that fails, so the trace names the event that broke a rule and not
    // its after-effects.
    for (int event = 0; event < total && !HasFailure(); ++event) {
        const QByteArray oldStage = contentOf(dataFile("record.dat"));
        const QByteArray oldSong = contentOf(dataFile("record.txt"));
        boxesThisEvent = 0;
        randomEvent();
        // Answers left over must not reach the next event's boxes, and the lists of boxes and
        // sounds would otherwise grow with the events and show up in the resident size.
        fakes.boxes.answers.clear();
        fakes.boxes.shown.clear();
        fakes.effectSounds.played.clear();
        SCOPED_TRACE("event " + std::to_string(event));
        EXPECT_LE(boxesThisEvent, kMostBoxesPerEvent);
        expectRecordsWhole(oldStage, oldSong);
        expectBoardRules();
        checkMemoryAtDealCount();
    }
    std::cout << total << " events: " << fakes.random.reseeds << " deals, " << presses << " presses, " << runs
              << " runs, " << errorBoxes << " error boxes" << std::endl;
    // Guards against a run that passes because nothing happens: 3000 events must deal at least 75
    // boards.
    EXPECT_GE(fakes.random.reseeds, total / 40) << "the events kept dealing boards";
}
