/*
 * Opens, loops, restarts and stops the form's song through commands on the alias FILE. game.BgmOn
 * decides whether PollSong may restart the song, and the check marks of P1 and S1 hold the
 * player's choice and are kept opposite. OpenAndPlaySong has to come first, since the other
 * commands address the alias it opens.
 */
#include "TForm1.h"

#include "SongDevice.h"

#include <QAction>
#include <cstring>

namespace {

constexpr unsigned kStatusReplyLength = 16;
constexpr char kPlaying[] = "playing";

// Only the first seven characters count; a reply without NUL is used whole.
bool repliesPlaying(const char (&reply)[kStatusReplyLength])
{
    const size_t length = strnlen(reply, kStatusReplyLength);
    const size_t compared = std::min(length, std::strlen(kPlaying));
    return compared == std::strlen(kPlaying) && std::memcmp(reply, kPlaying, compared) == 0;
}

} // namespace

void TForm1::OpenAndPlaySong()
{
    services.songDevice.mciSendString(QStringLiteral("open \"%1\" alias FILE").arg(game.SongPath),
                                      nullptr, 0);
    services.songDevice.mciSendString(QStringLiteral("play FILE"), nullptr, 0);
}

void TForm1::PollSong()
{
    if (!game.BgmOn)
        return;
    char reply[kStatusReplyLength] = {};
    // A failed query is not taken as the end of the song; the next poll asks again.
    if (services.songDevice.mciSendString(QStringLiteral("status FILE mode"), reply,
                                          kStatusReplyLength) != 0)
        return;
    if (repliesPlaying(reply))
        return;
    // A song that has ended stands at its end, so it is moved back before it is played.
    services.songDevice.mciSendString(QStringLiteral("seek FILE to 0"), nullptr, 0);
    services.songDevice.mciSendString(QStringLiteral("play File"), nullptr, 0);
}

void TForm1::P1Click()
{
    // A second click on the checked item must not throw the song back to its beginning.
    if (P1->isChecked())
        return;
    P1->setChecked(true);
    S1->setChecked(false);
    services.songDevice.mciSendString(QStringLiteral("seek FILE to 0"), nullptr, 0);
    services.songDevice.mciSendString(QStringLiteral("play FILE"), nullptr, 0);
    game.BgmOn = true;
}

void TForm1::S1Click()
{
    if (S1->isChecked())
        return;
    S1->setChecked(true);
    P1->setChecked(false);
    services.songDevice.mciExecute(QStringLiteral("Stop FILE"));
    // This also keeps PollSong from restarting the song that was just stopped.
    game.BgmOn = false;
}

// Before the start sequence no song was ever opened, so there is nothing to stop.
void TForm1::FormClose()
{
    if (game.BgmOn && started_)
        services.songDevice.mciExecute(QStringLiteral("Stop FILE"));
}
