#pragma once

#include "Board.h"

#include <optional>

// The moments the game marks with an effect sound.
enum class GameSound { Launch, Explosion, StageClear, FinalClear };

// The sound a press starts, if any.
inline std::optional<GameSound> soundOf(PressOutcome outcome)
{
    switch (outcome) {
    case PressOutcome::Hit:
        return GameSound::Launch;
    case PressOutcome::StageCleared:
        return GameSound::StageClear;
    case PressOutcome::FinalCleared:
        return GameSound::FinalClear;
    case PressOutcome::Refused:
    case PressOutcome::Safe:
        break;
    }
    return std::nullopt;
}
