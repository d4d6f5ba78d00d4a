// Any bytes as command strings to the song device (its parser included),
// with any reply length.
// Input: one byte giving the reply length (0 to 64), then commands, one a
// line; a line that begins with "!" goes through mciExecute.
#include "MessageBoxes.h"
#include "audio/MciSongDevice.h"
#include "audio/SongPlayer.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned kLongestReply = 64;
constexpr unsigned char kUnwritten = 0xA5;

// Keeps the state a player would; every song opens.
class ModelPlayer : public SongPlayer {
public:
    bool open(const QString&) override { return (opened = true); }
    bool openFailed() const override { return false; }
    void play() override { requireOpen(), playing = true; }
    void stop() override { requireOpen(), playing = false; }
    void seekToStart() override { requireOpen(), playing = false; }
    bool isPlaying() const override { return playing; }
    void close() override { requireOpen(), opened = playing = false; }

private:
    // The device must never drive a player that holds no song.
    void requireOpen() const
    {
        if (!opened)
            std::abort();
    }
    bool opened = false;
    bool playing = false;
};

class SilentBoxes : public MessageBoxes {
public:
    BoxButton show(const MessageBoxRequest&) override { return BoxButton::Ok; }
};

void sendOne(MciSongDevice& device, const QByteArray& line, unsigned length)
{
    if (line.startsWith('!')) {
        device.mciExecute(QFile::decodeName(line.mid(1)));
        return;
    }
    // Exactly 'length' bytes, so a write past the end is caught.
    std::vector<char> buffer(length, char(kUnwritten));
    char* reply = length == 0 ? nullptr : buffer.data();
    const unsigned code = device.mciSendString(QFile::decodeName(line), reply, length);
    if (reply == nullptr)
        return;
    const bool untouched = std::all_of(buffer.begin(), buffer.end(),
                                       [](char c) { return c == char(kUnwritten); });
    const bool terminated = std::memchr(reply, 0, length) != nullptr;
    if (code != 0 && !untouched)
        std::abort();  // a failed command writes no reply
    if (code == 0 && !untouched && !terminated)
        std::abort();  // a reply always ends in NUL inside the buffer
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Relative song names such as "a.mid" exist, so opens can succeed.
    const QString folder = QDir::temp().filePath(QStringLiteral("zumonappa-fuzz-songs"));
    QDir().mkpath(folder);
    QFile(QDir(folder).filePath(QStringLiteral("a.mid"))).open(QIODevice::WriteOnly);
    QDir::setCurrent(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned length = data[0] % (kLongestReply + 1);
    const QByteArray commands(reinterpret_cast<const char*>(data + 1), int(size - 1));

    ModelPlayer player;
    SilentBoxes boxes;
    MciSongDevice device(player, boxes, QStringLiteral("song device"));
    for (const QByteArray& line : commands.split('\n'))
        sendOne(device, line, length);
    return 0;
}
