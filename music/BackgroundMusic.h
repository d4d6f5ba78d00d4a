#pragma once

#include <QString>

class SongDevice;

// The song that loops behind the game: which song, whether it plays, and
// every command string sent to the song device for it.
class BackgroundMusic {
public:
    explicit BackgroundMusic(SongDevice& device);

    const QString& song() const { return song_; }
    // The song is meant to be playing: the loop check keeps it going.
    bool isOn() const { return on_; }
    // A song was found at start or chosen since, so play and stop apply.
    bool hasSong() const { return hasSong_; }
    // The player's last word was play (stop otherwise).
    bool playIsChosen() const { return playChosen_; }

    // The song named in the remembered-song file, if that file and the song
    // both exist, the song device then told to expect it. Throws AppError
    // when the file cannot be read.
    void loadRemembered(const QString& recordPath);
    // Writes the song into the remembered-song file. Throws AppError.
    void remember(const QString& recordPath) const;

    // Opens the song and starts it.
    void start();
    // From the beginning, unless play is already the player's choice.
    void play();
    void stop();
    // Stops the song for the player's new choice, then opens and starts that.
    void switchTo(const QString& song);
    // A box that pauses the music while it is up.
    void pauseForDialog();
    void resumeAfterDialog();
    // Once a second: a song that has come to its end starts again.
    void keepLooping();
    // A song never opened has nothing to stop.
    void stopAtExit();

private:
    void restartFromBeginning(const QString& playCommand);

    SongDevice& device_;
    QString song_;
    bool on_ = false;
    bool hasSong_ = false;
    bool playChosen_ = true;
    bool opened_ = false;
};
