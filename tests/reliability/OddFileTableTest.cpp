// The fault table's companion: data-folder files that are not what their
// names promise (a FIFO, a link to a device or to a file outside the data
// folder, a file larger than anything of its kind the game accepts) and a
// data folder on a full disk, against the
// real window with the real readers, effect sounds and song device. The game
// never waits on such a file, never reads more than one of its kind can hold,
// treats it as a file it cannot use, and loses no record.
#include "GameWindowTest.h"

#include "FileContents.h"
#include "ListeningEffectSounds.h"
#include "MixCapture.h"
#include "OddFiles.h"
#include "SavedStageRecord.h"
#include "ScopedEnvironment.h"
#include "ScopedTmpfs.h"
#include "SongDevice.h"
#include "TestMedia.h"
#include "WaveFiles.h"
#include "audio/SoundOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciError.h"
#include "audio/MciSongDevice.h"
#include "audio/SerialWorker.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <map>
#include <optional>
#include <string>

namespace {

enum class Oddity {
    Fifo,
    LinkToZero,
    LinkToRandom,
    LinkToOutsideFile,
    HugePicture,
    OneHertzSound,
    LongSound,
    HugeSoundFile
};

const char* oddityName(Oddity oddity)
{
    static const char* const names[] = {"a FIFO",        "a link to /dev/zero", "a link to /dev/urandom",
                                        "a link to a file outside the data folder",
                                        "a huge picture", "a 1 Hz sound",        "a sound past 30 s",
                                        "a sound file past 24 MiB"};
    return names[int(oddity)];
}

enum class Step { Start, Hit, Clear, ChooseSong, Close };

struct Box {
    Step step;
    QString text;
    bool operator==(const Box& other) const { return step == other.step && text == other.text; }
};

void PrintTo(const Box& box, std::ostream* out)
{
    static const char* const steps[] = {"start", "hit", "clear", "choose song", "close"};
    *out << "{" << steps[int(box.step)] << ": " << box.text.toStdString() << "}";
}

// What a run shows; as built, that of a healthy folder holding stage 3.
struct Outcome {
    std::vector<Box> boxes;
    int firstStage = 3;
    bool songAtStart = true;

    Outcome& box(Step step, const QString& text) { return boxes.push_back({step, text}), *this; }
    Outcome& refusedStage() { return firstStage = 1, *this; }
    Outcome& noSong() { return songAtStart = false, *this; }
};

const QString kRememberedSong = QStringLiteral("remembered song.mid");

struct Row {
    QString file;  // in the data folder, or kRememberedSong beside the program
    Oddity oddity;
    Outcome expected;  // an effect sound's own row also expects it never heard
};

// Content by size and hash, so that a failure prints readably.
std::string describeBytes(qint64 size, const QByteArray& hash)
{
    return std::to_string(size) + " bytes " + hash.toHex().left(16).toStdString();
}

std::string describeBytes(const QByteArray& bytes)
{
    return describeBytes(bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
}

// What an entry is, without opening anything but a regular file.
std::string describe(const QFileInfo& entry)
{
    if (entry.isSymLink())
        return "link to " + entry.symLinkTarget().toStdString();
    if (entry.isDir())
        return "(directory)";
    if (!entry.isFile())
        return "(not a file)";
    QFile file(entry.filePath());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return "(unreadable)";
    return describeBytes(entry.size(), hash.result());
}

// Name to description of every entry of the folder.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const QString& folder)
{
    Snapshot entries;
    const auto filter = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(filter))
        entries[entry.fileName().toStdString()] = describe(entry);
    return entries;
}

// A bitmap header of 5000 x 5000 24-bit pixels (more than the game accepts,
// fewer than the decoder refuses), in a sparse file holding them all: 75 MB
// that would decode to 100 MB.
constexpr qint32 kHugePictureSide = 5000;

QByteArray hugePictureHeader()
{
    QByteArray header(54, '\0');
    const auto put32 = [&](int offset, qint32 value) { qToLittleEndian(value, header.data() + offset); };
    header.replace(0, 2, "BM");
    put32(10, 54);
    put32(14, 40);
    put32(18, kHugePictureSide);
    put32(22, kHugePictureSide);
    qToLittleEndian<quint16>(1, header.data() + 26);
    qToLittleEndian<quint16>(24, header.data() + 28);
    return header;
}

constexpr qint64 kHugePictureFile = 54 + qint64(kHugePictureSide) * kHugePictureSide * 3;
constexpr qint64 kHugeSoundFile = 24 * 1024 * 1024 + 1;

class OddFileTableTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        MidiSong tune{{0}, {{0.0, 0.5, 60}, {0.5, 0.5, 64}, {1.0, 1.0, 67}}};
        ASSERT_TRUE(writeBytes(startSong(), midiFile(tune)));
        ASSERT_TRUE(writeBytes(chosenSong(), midiFile(tune)));
    }

    PlatformServices windowServices() override
    {
        return {fakes.boxes, fakes.fileDialog, *songDevice, sounds,
                fakes.linkOpener, fakes.random, runningProgramPath()};
    }

    QString startSong() const { return programFolder() + QStringLiteral("start song.mid"); }
    QString chosenSong() const { return programFolder() + QStringLiteral("chosen song.mid"); }
    QByteArray songLine(const QString& song) const { return QFile::encodeName(song) + "\r\n"; }
    QString dataFolder() const { return programFolder() + QStringLiteral("data"); }
    // One of the player's own files, which a link in the data folder names.
    QString outsideFile() const { return programFolder() + QStringLiteral("important.txt"); }

    QString cannotOpen(const QString& file) const { return QStringLiteral("ファイル %1 は開けません.").arg(dataFile(file)); }
    QString cannotCreate(const QString& file) const
    {
        return QStringLiteral("ファイル %1 を作成できません.").arg(dataFile(file));
    }

    // Stage 3 saved, the start song remembered.
    void writeRecords(const QString& song) const
    {
        writeDataFile(QStringLiteral("record.dat"), encodeSavedStage(3));
        writeDataFile(QStringLiteral("record.txt"), songLine(song));
    }

    void makeOdd(const QString& path, Oddity oddity)
    {
        // A link to the player's own file holds what the record held, so that
        // reading goes on as before.
        const QByteArray held = oddity == Oddity::LinkToOutsideFile ? contentOf(path) : QByteArray();
        QFile::remove(path);
        switch (oddity) {
        case Oddity::Fifo:
            fifo.emplace(path);
            ASSERT_TRUE(fifo->created());
            break;
        case Oddity::LinkToZero:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
        case Oddity::LinkToRandom:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/urandom"), path));
            break;
        case Oddity::LinkToOutsideFile:
            ASSERT_TRUE(writeBytes(outsideFile(), held));
            ASSERT_TRUE(QFile::link(outsideFile(), path));
            break;
        case Oddity::HugePicture:
            ASSERT_TRUE(writeSparseFile(path, hugePictureHeader(), kHugePictureFile));
            break;
        case Oddity::OneHertzSound:
            ASSERT_TRUE(writeBytes(path, squareWave(1, 1, 8, 8000)));
            break;
        case Oddity::LongSound:
            ASSERT_TRUE(writeBytes(path, squareWave(1, 44100, 16, 44100 * 31)));
            break;
        case Oddity::HugeSoundFile:
            ASSERT_TRUE(writeSparseFile(path, squareWave(1, 44100, 16, 44100), kHugeSoundFile));
            break;
        }
    }

    // A new run: new fakes and song device, nothing seen or heard yet.
    void beginRun()
    {
        fakes = {};
        fakes.boxes.whileOpen = [this](const MessageBoxRequest& request) {
            if (request.icon == BoxIcon::Stop)
                errorBoxes.push_back({step, request.text});
        };
        songDevice = std::make_unique<MciSongDevice>(songPlayer, fakes.boxes, QStringLiteral("ズモナッパ"));
        sounds.heard.clear();
        errorBoxes.clear();
    }

    bool songPlays() const
    {
        char reply[16] = {};
        return songDevice->mciSendString(QStringLiteral("status FILE mode"), reply, sizeof reply) == 0 &&
               QByteArray(reply) == "playing";
    }

    // Start (resuming), a hit with its explosion, a song chosen, and the
    // close (saving, and without saving when the save fails).
    void playThrough()
    {
        step = Step::Start;
        startGame();
        startStage = form->board().stage();
        songLoader.waitUntilIdle();  // where the song's file is checked
        songAtStart = songPlays();
        step = Step::Hit;
        press(firstIndex(true));
        tickAnimationToEnd();
        step = Step::ChooseSong;
        fakes.fileDialog.answer = chosenSong();
        form->chooseSongAction()->trigger();
        EXPECT_TRUE(songPlays()) << "the chosen song plays";
        step = Step::Close;
        if (!form->widget().close()) {
            fakes.boxes.answers = {BoxButton::No};
            EXPECT_TRUE(form->widget().close());
        }
    }

    void endRun()
    {
        form.reset();
        songDevice.reset();
        if (fifo) {
            EXPECT_FALSE(fifo->releasedAReader()) << "the game waited on the FIFO";
            fifo.reset();
        }
    }

    // The built media, copied into the data folder as it is now.
    void copyMedia() const
    {
        const QDir media(QStringLiteral(ZUMONAPPA_DATA_DIR));
        for (const QString& name : media.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(media.filePath(name), dataFile(name)));
    }

    static qint64 mediaBytes()
    {
        qint64 bytes = 0;
        for (const QFileInfo& file : QDir(QStringLiteral(ZUMONAPPA_DATA_DIR)).entryInfoList(QDir::Files))
            bytes += file.size();
        return bytes;
    }

    std::vector<Row> table() const;

    SoundOutput output{SoundOutput::Sink::RenderedDirectly};
    MixCapture playing{output};  // the output played as a server would, unheard
    ListeningEffectSounds sounds{output};
    SerialWorker songLoader;
    FluidSynthPlayer songPlayer{output, &songLoader};
    std::unique_ptr<MciSongDevice> songDevice;
    std::optional<UnwrittenFifo> fifo;

    Step step = Step::Start;
    std::vector<Box> errorBoxes;
    int startStage = 0;
    bool songAtStart = false;
};

std::vector<Row> OddFileTableTest::table() const
{
    const QString invalid = QStringLiteral("ビットマップイメージが不正です.");
    const auto haikei = [&](const QString& m) { return Outcome().box(Step::Start, m).box(Step::Hit, m); };
    const Outcome unopenedSong = Outcome().noSong().box(Step::ChooseSong, mciErrorText(MciError::DeviceNotOpen));
    return {
        {"Haikei.bmp", Oddity::Fifo, haikei(cannotOpen("Haikei.bmp"))},
        {"Haikei.bmp", Oddity::LinkToZero, haikei(cannotOpen("Haikei.bmp"))},
        {"Haikei.bmp", Oddity::HugePicture, haikei(invalid)},
        {"record.dat", Oddity::Fifo, Outcome().refusedStage().box(Step::Start, cannotOpen("record.dat"))},
        {"record.dat", Oddity::LinkToZero, Outcome().refusedStage().box(Step::Start, cannotOpen("record.dat"))},
        // Read through, never written through nor replaced.
        {"record.dat", Oddity::LinkToOutsideFile, Outcome().box(Step::Close, cannotCreate("record.dat"))},
        {"record.txt", Oddity::LinkToOutsideFile, Outcome().box(Step::ChooseSong, cannotCreate("record.txt"))},
        // Not replaced by the chosen song either. (Never a link to a device
        // here: a save that followed it would replace the device itself.)
        {"record.txt", Oddity::Fifo,
         Outcome().noSong().box(Step::Start, cannotOpen("record.txt")).box(Step::ChooseSong, cannotCreate("record.txt"))},
        // As any remembered song that cannot be opened: the stop before
        // the chosen song finds no song open.
        {kRememberedSong, Oddity::Fifo, unopenedSong},
        {kRememberedSong, Oddity::LinkToZero, unopenedSong},
        {kRememberedSong, Oddity::LinkToRandom, unopenedSong},
        {"explod11.wav", Oddity::Fifo, Outcome()},
        {"explod11.wav", Oddity::LinkToZero, Outcome()},
        {"explod11.wav", Oddity::OneHertzSound, Outcome()},
        {"explod11.wav", Oddity::LongSound, Outcome()},
        {"explod11.wav", Oddity::HugeSoundFile, Outcome()},
    };
}

} // namespace

TEST_F(OddFileTableTest, OddFilesAreRefusedWithoutWaiting)
{
    for (const Row& row : table()) {
        SCOPED_TRACE(row.file.toStdString() + " as " + oddityName(row.oddity));
        resetDataFolder();
        const bool songRow = row.file == kRememberedSong;
        const QString oddPath = songRow ? programFolder() + kRememberedSong : dataFile(row.file);
        writeRecords(songRow ? oddPath : startSong());
        makeOdd(oddPath, row.oddity);
        Snapshot expectedFiles = snapshot(dataFolder());
        const QByteArray outsideBytes = contentOf(outsideFile());

        beginRun();
        playThrough();
        endRun();

        const Outcome& expected = row.expected;
        EXPECT_EQ(errorBoxes, expected.boxes);
        EXPECT_EQ(startStage, expected.firstStage);
        EXPECT_EQ(songAtStart, expected.songAtStart);
        // The odd sound is never heard, every other one always.
        const QString oddSound = row.file.endsWith(".wav") ? row.file : QString();
        QStringList misheard;
        for (const QString& sound : sounds.heardSounds()) {
            if (sound == oddSound)
                misheard << sound + " heard";
        }
        for (const QString& sound : sounds.silentSounds()) {
            if (sound != oddSound)
                misheard << sound + " silent";
        }
        misheard.removeDuplicates();
        EXPECT_TRUE(misheard.isEmpty()) << misheard.join(", ").toStdString();
        if (!oddSound.isEmpty()) {
            EXPECT_TRUE(sounds.silentSounds().contains(oddSound)) << "the odd sound was asked for";
        }
        // The chosen song is remembered where record.txt is a file; a stage
        // past 1 is saved again.
        if (row.file != "record.txt")
            expectedFiles["record.txt"] = describeBytes(songLine(chosenSong()));
        if (row.file != "record.dat" && expected.firstStage > 1)
            expectedFiles["record.dat"] = describeBytes(encodeSavedStage(expected.firstStage));
        EXPECT_EQ(snapshot(dataFolder()), expectedFiles);
        EXPECT_EQ(contentOf(outsideFile()), outsideBytes) << "the file outside the data folder is as it was";
        QFile::remove(outsideFile());
    }
}

TEST_F(OddFileTableTest, AFullDiskLosesNoRecord)
{
    const ScopedTmpfs disk(dataFolder(), mediaBytes() + 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.failure().toStdString();
    copyMedia();
    writeRecords(startSong());
    ASSERT_TRUE(fillFileSystem(dataFolder(), QStringLiteral("filler")));
    const Snapshot before = snapshot(dataFolder());

    beginRun();
    step = Step::Start;
    startGame();
    EXPECT_EQ(form->board().stage(), 3);
    step = Step::Clear;  // stage 4 to save
    pressAllSafe();
    tickAnimationToEnd();
    step = Step::ChooseSong;
    fakes.fileDialog.answer = chosenSong();
    form->chooseSongAction()->trigger();
    EXPECT_TRUE(songPlays()) << "the chosen song plays";
    step = Step::Close;
    EXPECT_FALSE(form->widget().close()) << "the close goes on although the stage was not saved";
    fakes.boxes.answers = {BoxButton::No};
    EXPECT_TRUE(form->widget().close());
    endRun();

    EXPECT_EQ(errorBoxes, (std::vector<Box>{{Step::ChooseSong, cannotCreate("record.txt")},
                                            {Step::Close, cannotCreate("record.dat")}}));
    EXPECT_EQ(snapshot(dataFolder()), before) << "both records as they were, no temporary file left";
}
