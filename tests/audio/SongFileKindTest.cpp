// A song name behind which is no regular file (a FIFO, a device, a folder,
// nothing) is an open failure, found out on the loader without waiting on
// the FIFO or reading the device.
#include "MessageBoxes.h"
#include "OddFiles.h"
#include "audio/SoundOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciError.h"
#include "audio/MciSongDevice.h"
#include "audio/SerialWorker.h"
#include "ScopedEnvironment.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers every box with Ok at once, so no command in the test waits for a person.
class SilentMessageBoxes : public MessageBoxes {
public:
    BoxButton show(const MessageBoxRequest&) override { return BoxButton::Ok; }
};

} // namespace

TEST(SongFileKindTest, OnlyARegularFileOpens)
{
    SoundOutput output(SoundOutput::Sink::RenderedDirectly);
    SerialWorker loader;
    // The player works through this loader, so waiting for the loader to be idle waits for the
    // open. Declared later, the player is destroyed first.
    FluidSynthPlayer player(output, &loader);
    SilentMessageBoxes boxes;
    MciSongDevice device(player, boxes, QStringLiteral("ズモナッパ"));
    QTemporaryDir folder;
    const auto path = [&](const char* name) { return folder.filePath(name); };

    MidiSong song{{0}, {{0.0, 0.5, 60}}};
    ASSERT_TRUE(writeBytes(path("song.mid"), midiFile(song)));
    ASSERT_TRUE(QFile::link(path("song.mid"), path("link to song.mid")));
    // Links give the devices names inside the folder, so they go through the same open command as
    // the song.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.mid")));
    ASSERT_TRUE(QFile::link("/dev/urandom", path("urandom.mid")));
    ASSERT_TRUE(QFile::link("/dev/null", path("null.mid")));
    // Stays alive to the end of the test, where it is asked whether a reader had to be let go.
    const UnwrittenFifo fifo(path("fifo.mid"));
    ASSERT_TRUE(fifo.created());
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.mid"));

    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"song.mid", true},      {"link to song.mid", true}, {"zero.mid", false},   {"urandom.mid", false},
        {"null.mid", false},     {"fifo.mid", false},        {"folder.mid", false}, {"missing.mid", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The quotes keep a name with spaces, such as "link to song.mid", together as one
        // argument.
        const QString open = QStringLiteral("open \"%1\" alias FILE").arg(path(c.name));
        // Zero is expected even for the names that cannot open: the command only hands the work
        // over, and a failure shows in the status asked for later.
        EXPECT_EQ(device.mciSendString(open, nullptr, 0), 0u) << "handed over to the loader";
        // Without this wait the status could be asked before the loader has found out what the
        // name stands for.
        loader.waitUntilIdle();
        const unsigned status = c.opens ? 0 : mciCode(MciError::DeviceNotOpen);
        char reply[16] = {};
        EXPECT_EQ(device.mciSendString(QStringLiteral("status FILE mode"), reply, sizeof reply), status);
        // Each round uses the alias FILE again, so it is closed here. The result is ignored, since
        // after a failed open there may be nothing to close.
        device.mciSendString(QStringLiteral("close FILE"), nullptr, 0);
    }
    EXPECT_FALSE(fifo.releasedAReader()) << "the open waited on the FIFO";
}
