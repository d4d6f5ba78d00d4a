#pragma once

#include <optional>

// Where the saved stage is kept between runs. Reads and writes may throw the
// failure the player is to be told of.
class SavedStageStore {
public:
    virtual ~SavedStageStore() = default;

    virtual bool isKept() const = 0;
    // The stage kept, or nothing when the record holds no stage from 1 to
    // 'highestStage'.
    virtual std::optional<int> keptStage(int highestStage) const = 0;
    // Replaces the record only once it is whole.
    virtual void keep(int stage) = 0;
    // Forgets the record; one that cannot be removed stays as it is.
    virtual void forget() = 0;
};
