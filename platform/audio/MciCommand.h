#pragma once

#include "audio/MciError.h"

#include <QString>

enum class MciVerb { Open, Play, Stop, SeekToStart, StatusMode, Close };

// One command string, understood. 'path' is set for Open only.
struct MciCommand {
    MciVerb verb = MciVerb::Play;
    QString alias;
    QString path;
};

struct MciParseResult {
    MciError error = MciError::None;
    MciCommand command;  // meaningful only when error is None
};

// Parses a command string, ignoring the letter case of every keyword. Words
// are separated by blanks. In an open command the path is everything between
// the first double quote and the quote just before the final " alias <name>",
// so a path holding quotes or the word "alias" never changes the alias or adds
// an option.
MciParseResult parseMciCommand(const QString& text);
