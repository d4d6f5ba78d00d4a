#pragma once

#include <QString>

// The song device, driven by command strings ("open \"path\" alias FILE",
// "play FILE", "status FILE mode", ...). Results are 0 or an error code.
class SongDevice {
public:
    virtual ~SongDevice() = default;

    // Sends a command. A reply is copied into 'reply' (NUL-terminated) when a
    // buffer is given; a reply that does not fit 'length' is an error.
    virtual unsigned mciSendString(const QString& command, char* reply, unsigned length) = 0;

    // Sends a command without a reply; a failure is shown to the player in a
    // message box with the error's text, then the call returns its code.
    virtual unsigned mciExecute(const QString& command) = 0;

    // A song will be opened soon: the device may get ready for it in the
    // background (nothing to do for one that needs no preparation).
    virtual void expectSong() {}
};
