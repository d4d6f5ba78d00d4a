/*
 * Carries out textual song commands on a single player and answers with numeric codes. A command
 * is parsed, run against the song open under its alias, and any reply is copied to the caller's
 * buffer last. The stored alias doubles as the open flag: a successful open sets it, and closing
 * clears it. An open can still fail after it has returned success, so each parsed command first
 * checks for that.
 */
#include "audio/MciSongDevice.h"

#include "ErrorBox.h"
#include "MessageBoxes.h"
#include "audio/SongPlayer.h"

#include <QFileInfo>

#include <cstring>

namespace {

bool isMidiFile(const QString& path)
{
    // The text after the last dot decides, so "a.b.MID" passes; the file itself is not looked at.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("mid"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("midi"), Qt::CaseInsensitive) == 0;
}

// Copies the reply with its NUL, or nothing at all when it does not fit.
MciError writeReply(const QString& text, char* reply, unsigned length)
{
    const QByteArray bytes = text.toUtf8();
    // Without a buffer, commands with no reply still succeed, but a status query gives
    // ReplyDoesNotFit, also through mciExecute.
    if (reply == nullptr || length == 0)
        return bytes.isEmpty() ? MciError::None : MciError::ReplyDoesNotFit;
    // "playing" is 7 bytes, so it needs a length of at least 8.
    if (static_cast<unsigned>(bytes.size()) + 1 > length)
        return MciError::ReplyDoesNotFit;
    std::memcpy(reply, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
    return MciError::None;
}

}  // namespace

MciSongDevice::MciSongDevice(SongPlayer& player, MessageBoxes& messageBoxes, QString errorCaption)
    : player_(player), messageBoxes_(messageBoxes), errorCaption_(std::move(errorCaption))
{
}

MciSongDevice::~MciSongDevice()
{
    if (alias_)
        player_.close();
}

unsigned MciSongDevice::mciSendString(const QString& command, char* reply, unsigned length)
{
    const MciParseResult parsed = parseMciCommand(command);
    if (parsed.error != MciError::None)
        return mciCode(parsed.error);
    // The command has taken effect by the time its reply is copied.
    const Outcome outcome = run(parsed.command);
    if (outcome.error != MciError::None)
        return mciCode(outcome.error);
    return mciCode(writeReply(outcome.reply, reply, length));
}

unsigned MciSongDevice::mciExecute(const QString& command)
{
    const unsigned code = mciSendString(command, nullptr, 0);
    if (code != mciCode(MciError::None))
        showError(static_cast<MciError>(code));
    return code;
}

void MciSongDevice::expectSong()
{
    player_.prepare();
}

MciSongDevice::Outcome MciSongDevice::run(const MciCommand& command)
{
    // Must precede the alias checks: after a late failure a new open is then accepted, and other
    // verbs get DeviceNotOpen.
    forgetFailedOpen();
    if (command.verb == MciVerb::Open)
        return open(command);
    if (!isOpenUnder(command.alias))
        return {MciError::DeviceNotOpen, {}};
    switch (command.verb) {
    case MciVerb::Play:
        player_.play();
        break;
    case MciVerb::Stop:
        player_.stop();
        break;
    case MciVerb::SeekToStart:
        player_.seekToStart();
        break;
    case MciVerb::StatusMode:
        return {MciError::None, player_.isPlaying() ? QStringLiteral("playing") : QStringLiteral("stopped")};
    case MciVerb::Close:
        close();
        break;
    case MciVerb::Open:  // handled above
        break;
    }
    return {};
}

MciSongDevice::Outcome MciSongDevice::open(const MciCommand& command)
{
    if (alias_)
        return {MciError::DeviceAlreadyOpen, {}};
    if (!isMidiFile(command.path))
        return {MciError::UnknownDeviceType, {}};
    // The player checks the file itself, away from this thread.
    if (!player_.open(command.path))
        return {MciError::CannotPlay, {}};
    // Set after the player accepts, so a refused open leaves the device free for another.
    alias_ = command.alias;
    return {};
}

// A song that the player found unplayable after its open counts as never
// opened, as if its open had failed.
void MciSongDevice::forgetFailedOpen()
{
    if (alias_ && player_.openFailed())
        close();
}

void MciSongDevice::close()
{
    player_.close();
    alias_.reset();
}

bool MciSongDevice::isOpenUnder(const QString& alias) const
{
    return alias_ && alias.compare(*alias_, Qt::CaseInsensitive) == 0;
}

void MciSongDevice::showError(MciError error)
{
    showStopBox(messageBoxes_, errorCaption_, mciErrorText(error));
}
