#pragma once

#include "SongDevice.h"
#include "audio/MciCommand.h"

#include <QString>
#include <optional>

class MessageBoxes;
class SongPlayer;

// The command-string song device: at most one song open, under its alias,
// played by the given player. The player and the message boxes must outlive
// the device.
class MciSongDevice : public SongDevice {
public:
    // 'errorCaption' is the caption of the box mciExecute shows on failure.
    MciSongDevice(SongPlayer& player, MessageBoxes& messageBoxes, QString errorCaption);
    ~MciSongDevice() override;

    unsigned mciSendString(const QString& command, char* reply, unsigned length) override;
    unsigned mciExecute(const QString& command) override;
    void expectSong() override;

private:
    struct Outcome {
        MciError error = MciError::None;
        QString reply;
    };

    Outcome run(const MciCommand& command);
    void forgetFailedOpen();
    Outcome open(const MciCommand& command);
    void close();
    bool isOpenUnder(const QString& alias) const;
    void showError(MciError error);

    SongPlayer& player_;
    MessageBoxes& messageBoxes_;
    QString errorCaption_;
    std::optional<QString> alias_;  // the open song's
};
