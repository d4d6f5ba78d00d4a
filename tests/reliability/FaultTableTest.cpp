// Every data-folder file broken in every way, against the real window with
// the real picture reader, effect sounds and song device: what the player
// sees, hears and keeps on disk.
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "FileAccessOverride.h"
#include "FileContents.h"
#include "ListeningEffectSounds.h"
#include "MixCapture.h"
#include "SavedStageRecord.h"
#include "ScopedEnvironment.h"
#include "SongDevice.h"
#include "TestMedia.h"
#include "audio/SoundOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtEndian>
#include <map>

namespace {

// The order must match the names in faultName, which are looked up by position: Directory has the
// value 4 and reads "a directory". The names in stepName follow Step in the same way.
enum class Fault { Missing, Empty, Truncated, AnotherFormat, Directory, Unreadable, ReadOnly };

// The steps of one run through the game, in order.
enum class Step { None, Start, Hit, Retry, Clear, Next, FinalClear, StartOver, ChooseSong, Close };

const char* faultName(Fault fault)
{
    static const char* const names[] = {"missing", "empty", "truncated", "another format",
                                        "a directory", "unreadable", "read-only"};
    return names[int(fault)];
}

const char* stepName(Step step)
{
    static const char* const names[] = {"none",        "start",      "hit",        "retry",       "clear",
                                        "next",        "final clear", "start over", "choose song", "close"};
    return names[int(step)];
}

struct Box {
    Step step;
    QString text;
    bool operator==(const Box& other) const { return step == other.step && text == other.text; }
};

// GoogleTest finds this through the argument's namespace when a comparison of boxes fails; without
// it the message would show raw bytes.
void PrintTo(const Box& box, std::ostream* out)
{
    *out << "{" << stepName(box.step) << ": " << box.text.toStdString() << "}";
}

enum class Remembered { ChosenSong, StartSong, Nothing };

// The outcome of a run; as built, that of a healthy data folder.
struct Outcome {
    std::vector<Box> boxes;            // error boxes, in order, with the step that showed each
    bool asksToResume = true;          // the folder holds stage 3
    int firstStage = 3;
    bool songAtStart = true;           // the folder remembers a song
    QStringList silent;                // sounds never heard; every other one is
    Step stuckAt = Step::None;         // from this restart on no board can be dealt
    std::optional<int> savedStage = 2; // record.dat at the end; nullopt: no file
    Remembered rememberedSong = Remembered::ChosenSong;

    // Each setter changes the outcome in place and returns it, so a row reads as its differences
    // from a healthy run. Boxes are appended and later compared in order, so they must be added in
    // the order of the steps.
    Outcome& box(Step step, const QString& text) { return boxes.push_back({step, text}), *this; }
    Outcome& noResume() { return asksToResume = false, firstStage = 1, *this; }
    Outcome& refusedStage() { return firstStage = 1, *this; }
    Outcome& noSong() { return songAtStart = false, *this; }
    Outcome& silence(const QStringList& sounds) { return silent = sounds, *this; }
    Outcome& stuck(Step step) { return stuckAt = step, *this; }
    Outcome& saves(std::optional<int> stage) { return savedStage = stage, *this; }
    Outcome& remembers(Remembered song) { return rememberedSong = song, *this; }
};

struct Row {
    QString file;  // in the data folder; empty for the folder itself
    Fault fault;
    Outcome expected;
};

// Name to content (or a directory, or nothing) of every entry of a folder.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    // Sorted by name, so two snapshots compare equal whatever order the folder was listed in.
    // Hidden entries count too, and a folder that does not exist gives an empty map.
    std::map<QString, QByteArray> entries;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        entries[entry.fileName()] = contentOf(entry.filePath());
    return entries;
}

constexpr int kMostBoxes = 12;  // far above any row: more would be a box in a loop
const QStringList kSounds{"missile1.wav", "bell03.wav", "bellpeal.wav", "explod11.wav"};

// A row goes through prepareHealthyFolder, breakFile, a snapshot, beginRun, playThrough and
// expectOutcome, in that order. The run notes what was seen and heard in the members at the end,
// and expectOutcome compares them with the row. One fixture serves the whole table, so what a run
// notes must be cleared in beginRun or overwritten in playThrough, as startStage and songAtStart
// are.
class FaultTableTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        MidiSong tune;
        tune.programs = {0};
        tune.notes = {{0.0, 0.5, 60}, {0.5, 0.5, 64}, {1.0, 1.0, 67}};
        ASSERT_TRUE(writeBytes(startSong(), midiFile(tune)));
        ASSERT_TRUE(writeBytes(chosenSong(), midiFile(tune)));
    }

    // A new run: new fakes and song device, nothing seen or heard yet.
    void beginRun()
    {
        fakes = {};
        // Set after the fakes are replaced, since that drops the old callback. It files an error
        // box under the step that is current when the box opens. A question counts as the offer to
        // resume during the start alone.
        fakes.boxes.whileOpen = [this](const MessageBoxRequest& request) {
            if (request.icon == BoxIcon::Stop)
                errorBoxes.push_back({step, request.text});
            if (request.icon == BoxIcon::Question && step == Step::Start)
                askedToResume = true;
        };
        songDevice = std::make_unique<MciSongDevice>(songPlayer, fakes.boxes, QStringLiteral("ズモナッパ"));
        sounds.heard.clear();
        errorBoxes.clear();
        askedToResume = false;
        stuckAt = Step::None;
    }

    // Dereferences songDevice, so beginRun has to come before a window is made from these
    // services.
    PlatformServices windowServices() override
    {
        return {fakes.boxes, fakes.fileDialog, *songDevice, sounds,
                fakes.linkOpener, fakes.random, runningProgramPath()};
    }

    QString startSong() const { return programFolder() + QStringLiteral("start song.mid"); }
    QString chosenSong() const { return programFolder() + QStringLiteral("chosen song.mid"); }
    QString songLine(const QString& song) const { return song + "\r\n"; }

    QString cannotOpen(const QString& file) const
    {
        return QStringLiteral("ファイル %1 は開けません.").arg(dataFile(file));
    }
    QString cannotCreate(const QString& file) const
    {
        return QStringLiteral("ファイル %1 を作成できません.").arg(dataFile(file));
    }

    // A healthy folder: the built media, stage 3 saved, a song remembered.
    void prepareHealthyFolder()
    {
        // A row that made the folder read-only would otherwise keep resetDataFolder from adding or
        // removing entries. If the folder is gone this call fails, and its result is not looked
        // at.
        QFile::setPermissions(programFolder() + "data", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        resetDataFolder();
        writeDataFile(QStringLiteral("record.dat"), encodeSavedStage(3));
        writeDataFile(QStringLiteral("record.txt"), QFile::encodeName(songLine(startSong())));
    }

    void breakFile(const QString& file, Fault fault)
    {
        const QString path = file.isEmpty() ? programFolder() + "data" : dataFile(file);
        const QByteArray good = contentOf(path);
        // A picture gets the bytes of a sound, and everything else, sounds and records alike,
        // those of a picture: Haikei.bmp is filled from bell03.wav, record.dat from clear.bmp.
        const QString otherFormat = file.endsWith(".bmp") ? "bell03.wav" : "clear.bmp";
        switch (fault) {
        case Fault::Missing:
            file.isEmpty() ? void(QDir(path).removeRecursively()) : void(QFile::remove(path));
            break;
        case Fault::Empty:
            writeDataFile(file, {});
            break;
        case Fault::Truncated:
            writeDataFile(file, good.left(good.size() / 2));
            break;
        case Fault::AnotherFormat:
            writeDataFile(file, contentOf(dataFile(otherFormat)));
            break;
        case Fault::Directory:
            QFile::remove(path);
            QDir().mkdir(path);
            break;
        case Fault::Unreadable:
            QFile::setPermissions(path, QFileDevice::Permissions());
            break;
        case Fault::ReadOnly:
            // The execute bit stays because without it no file in the folder could be opened.
            // Lacking the write bit, the folder refuses new, renamed and removed entries.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
            break;
        }
    }

    bool inPlay() const { return !form->animationTimer()->isActive() && !form->endOfBoardButton()->isVisible(); }

    bool songPlays() const
    {
        // The zeros keep the reply a terminated string even if the command leaves it untouched;
        // "playing" takes 8 of the 16 bytes. A nonzero result means the command failed and counts
        // as not playing.
        char reply[16] = {};
        return songDevice->mciSendString(QStringLiteral("status FILE mode"), reply, sizeof reply) == 0 &&
               QByteArray(reply) == "playing";
    }

    void run(Step next, const std::function<void()>& action)
    {
        // Set before the action, so that a box opening during it is filed under this step.
        step = next;
        action();
        ASSERT_LE(errorBoxes.size(), size_t(kMostBoxes)) << "error boxes in a loop";
        if (next != Step::Close) {
            EXPECT_TRUE(form->widget().isVisible()) << "after " << stepName(next);
        }
    }

    // A board step runs while boards can still be dealt.
    void runOnBoard(Step next, const std::function<void()>& action)
    {
        // With Haikei.bmp missing, Retry is the first restart that deals no board, so Clear, Next,
        // FinalClear and StartOver are skipped, while ChooseSong and Close, which call run
        // directly, still happen.
        if (stuckAt == Step::None)
            run(next, action);
    }

    // The end-of-board button, or the menu's start-over when it is not shown.
    void restart(Step next)
    {
        runOnBoard(next, [&] {
            if (form->endOfBoardButton()->isVisible())
                form->endOfBoardButton()->click();
            else if (form->gameMenu()->isEnabled())
                form->startOverAction()->trigger();
            // A restart that worked leaves a board in play. Once this is set later restarts are
            // skipped, so it keeps the first step that failed.
            if (!inPlay())
                stuckAt = next;
        });
    }

    // One run through everything that reads or writes the data folder.
    void playThrough()
    {
        const std::map<QString, QByteArray> before = snapshot(programFolder() + "data");
        run(Step::Start, [&] { startGame(); });
        EXPECT_EQ(snapshot(programFolder() + "data"), before) << "the start changes no file";
        startStage = form->board().stage();
        songAtStart = songPlays();

        runOnBoard(Step::Hit, [&] {
            press(firstIndex(true));
            tickAnimationToEnd();
        });
        restart(Step::Retry);
        runOnBoard(Step::Clear, [&] {
            pressAllSafe();
            tickAnimationToEnd();
        });
        restart(Step::Next);
        runOnBoard(Step::FinalClear, [&] {
            // Stage 9 is dealt directly, sparing the run the stages in between; clearing it is the
            // final clear.
            dealStage(9);
            pressAllSafe();
            tickAnimationToEnd();
        });
        restart(Step::StartOver);
        run(Step::ChooseSong, [&] {
            fakes.fileDialog.answer = chosenSong();
            form->chooseSongAction()->trigger();
            EXPECT_TRUE(songPlays()) << "the chosen song plays";
        });
        run(Step::Close, [&] {
            // In a healthy run the start-over dealt stage 1, and clearing it here leaves stage 2
            // to save, hence the default savedStage of 2. A stuck run has no board in play, so
            // record.dat stays as the earlier steps left it.
            if (inPlay()) {  // a cleared board has a stage to save
                pressAllSafe();
                tickAnimationToEnd();
            }
            // A close that is turned down, as after a failed save, is tried again with No as the
            // answer. Rows with a box at Close expect it once, so the second try must not show
            // another.
            if (!form->widget().close()) {
                fakes.boxes.answers = {BoxButton::No};
                EXPECT_TRUE(form->widget().close());
            }
        });
    }

    void expectOutcome(const Row& row, const std::map<QString, QByteArray>& prepared)
    {
        const Outcome& expected = row.expected;
        EXPECT_EQ(errorBoxes, expected.boxes);
        EXPECT_EQ(askedToResume, expected.asksToResume);
        EXPECT_EQ(startStage, expected.firstStage);
        EXPECT_EQ(songAtStart, expected.songAtStart);
        EXPECT_EQ(stuckAt, expected.stuckAt);
        QStringList misheard;  // requests heard although broken, or silent although whole
        // Goes through the sounds the run asked for, so a run that got stuck early need not list
        // those it never reached. Equal values are the mismatch: a heard bell03.wav that is in the
        // silent list gives true and true, a silent one that is not in it gives false and false.
        for (const auto& [sound, heard] : sounds.heard) {
            if (heard == expected.silent.contains(sound))
                misheard << sound + (heard ? " heard" : " silent");
        }
        misheard.removeDuplicates();
        EXPECT_TRUE(misheard.isEmpty()) << misheard.join(", ").toStdString();

        // Nothing written but the two records, nothing lost, no leftovers.
        std::map<QString, QByteArray> files = prepared;
        const auto expectRecord = [&](const QString& name, std::optional<QByteArray> content) {
            // The count comes first because the [] operator would add an empty entry for a missing
            // name. A folder in a record's place is expected to stay, which lets the Directory
            // rows keep the healthy savedStage and rememberedSong.
            if (files.count(name) && files[name] == "(directory)")
                return;  // never removed or replaced
            if (content)
                files[name] = *content;
            else
                files.erase(name);
        };
        expectRecord("record.dat", expected.savedStage ? std::optional(encodeSavedStage(*expected.savedStage))
                                                       : std::nullopt);
        const std::map<Remembered, std::optional<QByteArray>> songs = {
            {Remembered::ChosenSong, QFile::encodeName(songLine(chosenSong()))},
            {Remembered::StartSong, QFile::encodeName(songLine(startSong()))},
            {Remembered::Nothing, std::nullopt}};
        expectRecord("record.txt", songs.at(expected.rememberedSong));
        // Compares the whole folder, so a changed picture or a leftover draft fails the row just
        // as a wrong record does.
        EXPECT_EQ(snapshot(programFolder() + "data"), files);
    }

    std::vector<Row> table() const;

    // Members are destroyed in reverse order, so the output, on which the next three are built,
    // goes last, and the song device goes before its player.
    SoundOutput output{SoundOutput::Sink::RenderedDirectly};
    MixCapture playing{output};  // the output played as a server would, unheard
    ListeningEffectSounds sounds{output};
    FluidSynthPlayer songPlayer{output};
    std::unique_ptr<MciSongDevice> songDevice;

    Step step = Step::None;
    std::vector<Box> errorBoxes;
    bool askedToResume = false;
    int startStage = 0;
    bool songAtStart = false;
    Step stuckAt = Step::None;
};

std::vector<Row> FaultTableTest::table() const
{
    const QString readError = QStringLiteral("ストリーム読み込みエラー.");
    const QString invalid = QStringLiteral("ビットマップイメージが不正です.");
    // The run sticks at the retry, so no board is cleared and the final clear never deletes the
    // record: the prepared stage 3 remains.
    const auto haikei = [&](const QString& m) {  // read at the start, the impact and every restart
        return Outcome().box(Step::Start, m).box(Step::Hit, m).box(Step::Retry, m).stuck(Step::Retry).saves(3);
    };
    const auto finalPicture = [&](const QString& m) {  // the game goes on from the menu's start-over
        return Outcome().box(Step::FinalClear, m);
    };
    // The final clear has deleted record.dat by the time the start-over fails, and with no board
    // in play the close saves nothing, so no file is left.
    const auto normalBanner = [&](const QString& m) {  // read back after the final clear
        return Outcome().box(Step::StartOver, m).stuck(Step::StartOver).saves(std::nullopt);
    };
    const auto silentSound = [](const QString& file) { return Outcome().silence({file}); };

    std::vector<Row> rows = {
        {"Haikei.bmp", Fault::Missing, haikei(cannotOpen("Haikei.bmp"))},
        {"Haikei.bmp", Fault::Empty, Outcome()},
        {"Haikei.bmp", Fault::Truncated, haikei(readError)},
        {"Haikei.bmp", Fault::AnotherFormat, haikei(invalid)},
        {"Haikei.bmp", Fault::Directory, haikei(cannotOpen("Haikei.bmp"))},
        {"Haikei.bmp", Fault::Unreadable, haikei(cannotOpen("Haikei.bmp"))},
    };
    for (const QString& file : QStringList{"Haikei2.bmp", "GC.bmp", "GCMask.bmp"}) {
        rows.push_back({file, Fault::Missing, finalPicture(cannotOpen(file))});
        rows.push_back({file, Fault::Empty, Outcome()});
        rows.push_back({file, Fault::Truncated, finalPicture(readError)});
        rows.push_back({file, Fault::AnotherFormat, finalPicture(invalid)});
        rows.push_back({file, Fault::Directory, finalPicture(cannotOpen(file))});
        rows.push_back({file, Fault::Unreadable, finalPicture(cannotOpen(file))});
    }
    for (const QString& file : QStringList{"clear.bmp", "clearMask.bmp"}) {
        rows.push_back({file, Fault::Missing, normalBanner(cannotOpen(file))});
        rows.push_back({file, Fault::Empty, Outcome()});
        rows.push_back({file, Fault::Truncated, normalBanner(readError)});
        rows.push_back({file, Fault::AnotherFormat, normalBanner(invalid)});
        rows.push_back({file, Fault::Directory, normalBanner(cannotOpen(file))});
        rows.push_back({file, Fault::Unreadable, normalBanner(cannotOpen(file))});
    }
    for (const QString& file : kSounds) {
        rows.push_back({file, Fault::Missing, silentSound(file)});
        rows.push_back({file, Fault::Empty, silentSound(file)});
        rows.push_back({file, Fault::Truncated, Outcome()});  // the part that is there plays
        rows.push_back({file, Fault::AnotherFormat, silentSound(file)});
        rows.push_back({file, Fault::Directory, silentSound(file)});
        rows.push_back({file, Fault::Unreadable, silentSound(file)});
    }
    // The two records differ when unreadable: record.dat is expected to be replaced at the close
    // without a box, whereas choosing a song reports that record.txt cannot be created and leaves
    // the start song in it. A record.dat with bad content still brings up the question to resume;
    // a missing one, or a folder in its place, does not.
    const std::vector<Row> records = {
        {"record.dat", Fault::Missing, Outcome().noResume()},
        {"record.dat", Fault::Empty, Outcome().refusedStage()},
        {"record.dat", Fault::Truncated, Outcome().refusedStage()},
        {"record.dat", Fault::AnotherFormat, Outcome().refusedStage()},
        {"record.dat", Fault::Directory, Outcome().noResume().box(Step::Close, cannotCreate("record.dat"))},
        {"record.dat", Fault::Unreadable, Outcome().refusedStage().box(Step::Start, cannotOpen("record.dat"))},
        {"record.txt", Fault::Missing, Outcome().noSong()},
        {"record.txt", Fault::Empty, Outcome().noSong()},
        {"record.txt", Fault::Truncated, Outcome().noSong()},
        {"record.txt", Fault::AnotherFormat, Outcome().noSong()},
        {"record.txt", Fault::Directory, Outcome().noSong().box(Step::ChooseSong, cannotCreate("record.txt"))},
        {"record.txt", Fault::Unreadable,
         Outcome()
             .noSong()
             .box(Step::Start, cannotOpen("record.txt"))
             .box(Step::ChooseSong, cannotCreate("record.txt"))
             .remembers(Remembered::StartSong)},
        {"", Fault::Missing,
         Outcome()
             .noResume()
             .noSong()
             .box(Step::Start, cannotOpen("Haikei.bmp"))
             .box(Step::Hit, cannotOpen("Haikei.bmp"))
             .box(Step::Retry, cannotOpen("Haikei.bmp"))
             .stuck(Step::Retry)
             .box(Step::ChooseSong, cannotCreate("record.txt"))
             .silence(kSounds)
             .saves(std::nullopt)
             .remembers(Remembered::Nothing)},
        {"", Fault::ReadOnly,  // the final clear cannot delete the record, nor the close replace it
         Outcome()
             .box(Step::ChooseSong, cannotCreate("record.txt"))
             .box(Step::Close, cannotCreate("record.dat"))
             .saves(3)
             .remembers(Remembered::StartSong)},
    };
    rows.insert(rows.end(), records.begin(), records.end());
    return rows;
}

} // namespace

TEST_F(FaultTableTest, EveryFileBrokenInEveryWay)
{
    // Counted before the first window, so a widget that outlives its run shows up in that row.
    const int widgetsBefore = int(QApplication::allWidgets().size());
    for (const Row& row : table()) {
        SCOPED_TRACE((row.file.isEmpty() ? QStringLiteral("data folder") : row.file).toStdString() + " " +
                     faultName(row.fault));
        prepareHealthyFolder();
        breakFile(row.file, row.fault);
        // Taken after the break, so that the fault itself is part of what the run is expected to
        // leave in place.
        const std::map<QString, QByteArray> prepared = snapshot(programFolder() + "data");
        beginRun();
        {
            // Both snapshots compared in playThrough are taken inside this scope, and both
            // compared in expectOutcome outside it, so a file with no read permission is read
            // under the same conditions on both sides of each comparison.
            WithoutFileAccessOverride asAPlayer;
            playThrough();
        }
        expectOutcome(row, prepared);
        // The window was given the song device, so the window goes first.
        form.reset();
        songDevice.reset();
        EXPECT_EQ(int(QApplication::allWidgets().size()), widgetsBefore) << "every widget of the run is gone";
    }
}
