#pragma once

#include <QString>

// Result codes of the song device. 0 is success; every other value is one of
// our own errors, each with its own text for the error box.
enum class MciError : unsigned {
    None = 0,
    UnrecognisedCommand,  // empty, or a verb the device does not know
    InvalidParameters,    // a known verb with missing, extra or unknown words
    DeviceNotOpen,        // no device is open under the alias named
    DeviceAlreadyOpen,    // an open while a device is open
    UnknownDeviceType,    // no device plays files of this extension
    CannotPlay,           // no SoundFont or no audio device
    ReplyDoesNotFit,      // the reply and its NUL exceed the caller's buffer
};

constexpr unsigned mciCode(MciError error) { return static_cast<unsigned>(error); }

// The text shown to the player for a failing command.
QString mciErrorText(MciError error);
