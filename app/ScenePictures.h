#pragma once

#include "Playfield.h"

#include <QString>

class Board;
struct AnimationGeometry;
class DataFolder;
class ErrorReporter;

// The scene's pictures on the playfield: the layout's, placed once, and the
// data folder's, read where a command needs them (the start, the final clear,
// the impact, the next board). Only here are pictures read; a picture that
// cannot be read is reported here.
class ScenePictures {
public:
    ScenePictures(Playfield& playfield, const DataFolder& dataFolder, const ErrorReporter& errors);

    // The layout's pictures, each where the layout puts it.
    void placeLayoutPictures(const AnimationGeometry& geometry);
    // The clean landscape every frame is composed on. Throws AppError when
    // it cannot be read.
    void loadCleanLandscape();

    // The final clear's landscape and banner, the board already cleared: a
    // picture that cannot be read is reported once the press is over, and
    // the banner slides all the same.
    void showFinalClear();
    // The last frame wiped, and after the final clear the normal pictures
    // back, before the next board is dealt. False, the failure reported,
    // when a picture cannot be read: the board stays as it ended.
    bool restoreForNextBoard(const Board& board);
    // One frame of the missile: from its impact on, the clean landscape
    // replaces the frame, so the missile is not seen after it. One that
    // cannot be read is reported once for each explosion, after the tick.
    void missileFrameShown(bool exploding);

private:
    // Throws AppError when it cannot be read.
    QImage dataLandscape() const;
    void loadDataPicture(Playfield::Picture picture, const QString& file);
    void swapIn(Playfield::Picture picture, int width, const QString& file);

    Playfield& playfield_;
    const DataFolder& dataFolder_;
    const ErrorReporter& errors_;
    bool landscapeReloadFailed_ = false;
};
