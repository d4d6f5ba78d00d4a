// A song name behind which is a FIFO or a device is an open failure, reached
// without waiting on the FIFO or reading the device.
#include "MessageBoxes.h"
#include "OddFiles.h"
#include "audio/AudioOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciError.h"
#include "audio/MciSongDevice.h"
#include "ScopedEnvironment.h"
#include "TestMedia.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SilentMessageBoxes : public MessageBoxes {
public:
    BoxButton show(const MessageBoxRequest&) override { return BoxButton::Ok; }
};

} // namespace

TEST(SongFileKindTest, OnlyARegularFileOpens)
{
    const ScopedEnvironment dummyAudio("SDL_AUDIODRIVER", "dummy");
    AudioOutput output;
    FluidSynthPlayer player(output);
    SilentMessageBoxes boxes;
    MciSongDevice device(player, boxes, QStringLiteral("ズモナッパ"));
    QTemporaryDir folder;
    const auto path = [&](const char* name) { return folder.filePath(name); };

    MidiSong song{{0}, {{0.0, 0.5, 60}}};
    ASSERT_TRUE(writeBytes(path("song.mid"), midiFile(song)));
    ASSERT_TRUE(QFile::link(path("song.mid"), path("link to song.mid")));
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.mid")));
    ASSERT_TRUE(QFile::link("/dev/urandom", path("urandom.mid")));
    ASSERT_TRUE(QFile::link("/dev/null", path("null.mid")));
    const UnwrittenFifo fifo(path("fifo.mid"));
    ASSERT_TRUE(fifo.created());

    const struct {
        const char* name;
        unsigned code;
    } cases[] = {
        {"song.mid", 0},
        {"link to song.mid", 0},
        {"zero.mid", mciCode(MciError::CannotPlay)},
        {"urandom.mid", mciCode(MciError::CannotPlay)},
        {"null.mid", mciCode(MciError::CannotPlay)},
        {"fifo.mid", mciCode(MciError::CannotPlay)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString open = QStringLiteral("open \"%1\" alias FILE").arg(path(c.name));
        EXPECT_EQ(device.mciSendString(open, nullptr, 0), c.code);
        device.mciSendString(QStringLiteral("close FILE"), nullptr, 0);
    }
    EXPECT_FALSE(fifo.releasedAReader()) << "the open waited on the FIFO";
}
