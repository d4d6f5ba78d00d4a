// Remembered songs whose names are not UTF-8, as written on other systems,
// heard through the real song device.
#include "SongWindowTest.h"

#include "TestMedia.h"

#include <QFile>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

constexpr int kAudibleLevel = 300;
constexpr qint64 kFramesPerSecond = SoundOutput::kSampleRate;

struct SongName {
    const char* encoding;
    QByteArray bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SongName. Failure messages then show the encoding's name in place of the raw bytes.
void PrintTo(const SongName& name, std::ostream* out)
{
    *out << name.encoding;
}

class SongNameTest : public SongWindowTest, public testing::WithParamInterface<SongName> {};

} // namespace

TEST_P(SongNameTest, RememberedSongIsHeard)
{
    // Joined as bytes, never as a QString: a lone 0xE9 before ".mid" is not valid UTF-8 and would
    // not survive the conversion. The same bytes go into record.txt.
    const QByteArray path = QFile::encodeName(programFolder()) + GetParam().bytes;
    FILE* song = std::fopen(path.constData(), "w");  // by its bytes: Qt's own names would change them
    ASSERT_NE(song, nullptr);
    const QByteArray bytes = midiFile({{0}, {{0.0, 2.0, 60}}});
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), song);
    std::fclose(song);
    writeDataFile(QStringLiteral("record.txt"), path + "\r\n");

    startGame();
    loader.waitUntilIdle();
    // Taken once the loader is idle, so loading time does not count. The half second awaited next
    // fits well inside the two-second note.
    const qint64 start = capture.frames();
    ASSERT_TRUE(capture.waitForFrames(start + kFramesPerSecond / 2, 5s));
    EXPECT_GT(capture.peakSince(start), kAudibleLevel);
    form->widget().close();
    EXPECT_TRUE(fakes.boxes.shown.empty()) << "the stop at the close found the song open";
}

// The encoding becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Encodings, SongNameTest,
                         testing::Values(SongName{"Latin1", "caf\xe9.mid"}, SongName{"ShiftJis", "\x8b\xc8.mid"}),
                         [](const testing::TestParamInfo<SongName>& info) { return std::string(info.param.encoding); });
