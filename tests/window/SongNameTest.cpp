// Remembered songs whose names are not UTF-8, as written on other systems,
// heard through the real song device.
#include "GameWindowTest.h"

#include "DiskAudioCapture.h"
#include "TestMedia.h"
#include "audio/AudioOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/SerialWorker.h"

#include <QFile>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

constexpr int kAudibleLevel = 300;
constexpr qint64 kFramesPerSecond = AudioOutput::kSampleRate;

struct SongName {
    const char* encoding;
    QByteArray bytes;
};

void PrintTo(const SongName& name, std::ostream* out)
{
    *out << name.encoding;
}

class SongNameTest : public GameWindowTest, public testing::WithParamInterface<SongName> {
protected:
    PlatformServices windowServices() override
    {
        return {fakes.boxes,      fakes.fileDialog, songDevice, fakes.effectSounds,
                fakes.linkOpener, fakes.random,     programFolder() + QStringLiteral("zumonappa")};
    }

    DiskAudioCapture capture;  // before the output, which it points at a file
    AudioOutput output;
    SerialWorker loader;
    FluidSynthPlayer player{output, loader};
    MciSongDevice songDevice{player, fakes.boxes, QStringLiteral("ズモナッパ")};
};

} // namespace

TEST_P(SongNameTest, RememberedSongIsHeard)
{
    const QByteArray path = QFile::encodeName(programFolder()) + GetParam().bytes;
    FILE* song = std::fopen(path.constData(), "w");  // by its bytes: Qt's own names would change them
    ASSERT_NE(song, nullptr);
    const QByteArray bytes = midiFile({{0}, {{0.0, 2.0, 60}}});
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), song);
    std::fclose(song);
    writeDataFile(QStringLiteral("record.txt"), path + "\r\n");

    startGame();
    loader.waitUntilIdle();
    const qint64 start = capture.frames();
    ASSERT_TRUE(capture.waitForFrames(start + kFramesPerSecond / 2, 5s));
    EXPECT_GT(capture.peakSince(start), kAudibleLevel);
    form->widget().close();
    EXPECT_TRUE(fakes.boxes.shown.empty()) << "the stop at the close found the song open";
}

INSTANTIATE_TEST_SUITE_P(Encodings, SongNameTest,
                         testing::Values(SongName{"Latin1", "caf\xe9.mid"}, SongName{"ShiftJis", "\x8b\xc8.mid"}),
                         [](const testing::TestParamInfo<SongName>& info) { return std::string(info.param.encoding); });
