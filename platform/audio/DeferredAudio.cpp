/*
 * Passes calls on to the back end in the audio module. Playing an effect or opening a song goes
 * through load(), which may block; the other song calls use loaded(), and do nothing or answer
 * false until the module is in.
 */
#include "audio/DeferredAudio.h"

#include "audio/AudioModule.h"

void DeferredEffectSounds::play(const QString& path)
{
    if (AudioBackEnd* backEnd = module_.load())
        backEnd->effectSounds().play(path);
}

SongPlayer* DeferredSongPlayer::loaded() const
{
    AudioBackEnd* backEnd = module_.loaded();
    return backEnd ? &backEnd->songPlayer() : nullptr;
}

void DeferredSongPlayer::prepare()
{
    module_.prepareSong();
}

bool DeferredSongPlayer::open(const QString& path)
{
    AudioBackEnd* backEnd = module_.load();
    return backEnd && backEnd->songPlayer().open(path);
}

bool DeferredSongPlayer::openFailed() const
{
    // False without a player: open() has then reported the failure itself.
    SongPlayer* player = loaded();
    return player && player->openFailed();
}

void DeferredSongPlayer::play()
{
    if (SongPlayer* player = loaded())
        player->play();
}

void DeferredSongPlayer::stop()
{
    if (SongPlayer* player = loaded())
        player->stop();
}

void DeferredSongPlayer::seekToStart()
{
    if (SongPlayer* player = loaded())
        player->seekToStart();
}

bool DeferredSongPlayer::isPlaying() const
{
    SongPlayer* player = loaded();
    return player && player->isPlaying();
}

void DeferredSongPlayer::close()
{
    // Without a back end no song was opened, so nothing needs closing.
    if (SongPlayer* player = loaded())
        player->close();
}
