/*
 * Keeps one song going by sending text commands to a SongDevice, where the open song goes by the
 * alias FILE. The state is a set of flags: on_ arms the loop check, playChosen_ holds the player's
 * choice, hasSong_ lets a dialog resume the song, and opened_ records that start has run. start
 * must run before the seek, status and stop commands have an alias to act on. pauseForDialog
 * clears on_ but leaves playChosen_, which is how resumeAfterDialog knows whether to restart.
 */
#include "BackgroundMusic.h"

#include "FileAccess.h"
#include "RememberedSongFile.h"
#include "SongDevice.h"

#include <cstring>

namespace {

constexpr unsigned kStatusReplyLength = 16;
// How long the window waits to hear whether the remembered song is there: a
// song on a stalled disk counts as there, and its open then tells the rest.
constexpr std::chrono::milliseconds kSongCheckPatience{250};
constexpr char kPlaying[] = "playing";

// Only the first seven characters count; a reply without NUL is used whole.
bool repliesPlaying(const char (&reply)[kStatusReplyLength])
{
    const size_t length = strnlen(reply, kStatusReplyLength);
    const size_t compared = std::min(length, std::strlen(kPlaying));
    // A reply of "play" compares only 4 characters and fails the length test, while a longer reply
    // that begins with "playing" passes.
    return compared == std::strlen(kPlaying) && std::memcmp(reply, kPlaying, compared) == 0;
}

} // namespace

BackgroundMusic::BackgroundMusic(SongDevice& device) : device_(device) {}

void BackgroundMusic::loadRemembered(const QString& recordPath)
{
    if (fileExists(recordPath))
        song_ = readRememberedSong(recordPath);
    on_ = !song_.isEmpty() && fileExistsOrIsLate(song_, kSongCheckPatience);
    hasSong_ = on_;
    if (on_)
        device_.expectSong();
}

void BackgroundMusic::remember(const QString& recordPath) const
{
    writeRememberedSong(recordPath, song_);
}

void BackgroundMusic::start()
{
    // The quotes keep a path with spaces together as one argument.
    device_.mciSendString(QStringLiteral("open \"%1\" alias FILE").arg(song_), nullptr, 0);
    device_.mciSendString(QStringLiteral("play FILE"), nullptr, 0);
    opened_ = true;
}

void BackgroundMusic::play()
{
    if (playChosen_)
        return;
    playChosen_ = true;
    restartFromBeginning(QStringLiteral("play FILE"));
}

void BackgroundMusic::stop()
{
    if (!playChosen_)
        return;
    playChosen_ = false;
    device_.mciExecute(QStringLiteral("Stop FILE"));
    // With on_ left true, the next keepLooping would find the song not playing and start it again.
    on_ = false;
}

void BackgroundMusic::switchTo(const QString& song)
{
    if (on_)
        device_.mciExecute(QStringLiteral("stop FILE"));
    // The alias has to be free before start opens the new song under the same name.
    device_.mciSendString(QStringLiteral("close FILE"), nullptr, 0);
    song_ = song;
    start();
    on_ = true;
    hasSong_ = true;
    playChosen_ = true;
}

void BackgroundMusic::pauseForDialog()
{
    if (!on_)
        return;
    device_.mciExecute(QStringLiteral("stop FILE"));
    on_ = false;
}

void BackgroundMusic::resumeAfterDialog()
{
    if (!(playChosen_ && hasSong_))
        return;
    restartFromBeginning(QStringLiteral("play File"));
}

void BackgroundMusic::keepLooping()
{
    if (!on_)
        return;
    char reply[kStatusReplyLength] = {};
    // A nonzero result leaves no mode to judge; going on would take the empty reply for a finished
    // song.
    if (device_.mciSendString(QStringLiteral("status FILE mode"), reply, kStatusReplyLength) != 0)
        return;
    if (repliesPlaying(reply))
        return;
    device_.mciSendString(QStringLiteral("seek FILE to 0"), nullptr, 0);
    device_.mciSendString(QStringLiteral("play File"), nullptr, 0);
}

void BackgroundMusic::stopAtExit()
{
    // loadRemembered can set on_ before start has opened anything, so on_ alone is not enough.
    if (on_ && opened_)
        device_.mciExecute(QStringLiteral("Stop FILE"));
}

// The spelling of the play command differs by situation, as the device sees it.
void BackgroundMusic::restartFromBeginning(const QString& playCommand)
{
    on_ = true;
    device_.mciSendString(QStringLiteral("seek FILE to 0"), nullptr, 0);
    device_.mciSendString(playCommand, nullptr, 0);
}
