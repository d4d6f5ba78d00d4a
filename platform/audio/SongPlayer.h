#pragma once

#include <QString>

// What the song device drives: one song at a time.
class SongPlayer {
public:
    virtual ~SongPlayer() = default;

    // A song is going to be opened: gets ready for it in the background
    // (nothing to do for a player that needs no preparation).
    virtual void prepare() {}
    // Loads the song, stopped at its start. Returns at once: the file is
    // checked and read elsewhere, so a stalled disk holds up the song alone.
    // False when no song can be played (no SoundFont, no audio device).
    virtual bool open(const QString& path) = 0;
    // True once the song opened last has turned out to be no song it can
    // play (gone, not a regular file, too large, not laid out as a song):
    // the open has failed after all.
    virtual bool openFailed() const = 0;
    // Plays on from the current position; returns at once.
    virtual void play() = 0;
    // Stops and keeps the position.
    virtual void stop() = 0;
    // Stops and goes back to the start.
    virtual void seekToStart() = 0;
    // True from play until a stop, a seek or the song's last event.
    virtual bool isPlaying() const = 0;
    virtual void close() = 0;
};
