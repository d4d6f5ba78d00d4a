/*
 * Fills the playfield with pictures, first from the built-in layout and then from bitmap files in
 * the data folder. The final clear swaps in wider or different pictures, and restoreForNextBoard
 * puts the normal ones back before another board. Reads can throw AppError, and the methods differ
 * in who handles it: loadCleanLandscape lets it through, while the final clear and the missile
 * frames catch it and report it later.
 */
#include "ScenePictures.h"

#include "AppError.h"
#include "BitmapFile.h"
#include "Board.h"
#include "BoardLayout.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "ErrorBox.h"
#include "layout_pictures.h"

ScenePictures::ScenePictures(Playfield& playfield, const DataFolder& dataFolder, const ErrorReporter& errors)
    : playfield_(playfield), dataFolder_(dataFolder), errors_(errors)
{
}

void ScenePictures::placeLayoutPictures(const AnimationGeometry& geometry)
{
    for (const BoardLayout::ScenePicturePlace& place : BoardLayout::scenePictures(geometry)) {
        // Options go first, because place stores the image and auto-sizing looks at them then.
        playfield_.setOptions(place.id, place.options);
        playfield_.place(place.id, place.bounds, place.picture ? layoutPicture(*place.picture) : QImage(),
                         place.shownAtTitle);
    }
    // The back buffer is the landscape's size, though it holds no picture yet.
    const QRect landscape = playfield_.picture(Playfield::Landscape).bounds;
    playfield_.setWidth(Playfield::BackBuffer, landscape.width());
    playfield_.setHeight(Playfield::BackBuffer, landscape.height());
}

// The data folder's landscape is as a rule the very picture the title shows:
// then the title's serves, and the one read is let go at once.
QImage ScenePictures::dataLandscape() const
{
    const QImage read = readBitmapFile(dataFolder_.dataPath(kPlayfieldPicture));
    const QImage title = layoutPicture(LayoutPicture::Landscape);
    // The comparison is of the pixels. If they differ in any way, the data folder's picture is the
    // one used.
    return read == title ? title : read;
}

void ScenePictures::loadCleanLandscape()
{
    playfield_.setImage(Playfield::CleanLandscape, dataLandscape());
}

// Only a complete read replaces the picture.
void ScenePictures::loadDataPicture(Playfield::Picture picture, const QString& file)
{
    playfield_.setImage(picture, readBitmapFile(dataFolder_.dataPath(file)));
}

void ScenePictures::swapIn(Playfield::Picture picture, int width, const QString& file)
{
    playfield_.setWidth(picture, width);
    // Emptied before the read, so a failed read leaves no old picture at the new width. Playfield
    // then makes a white one of the bounds' size when it next draws on it.
    playfield_.setImage(picture, QImage());
    loadDataPicture(picture, file);
}

void ScenePictures::showFinalClear()
{
    try {
        // The landscape goes first, since the back buffer and the clean landscape take their
        // widths from its bounds. A failed read skips the swaps after it.
        swapIn(Playfield::Landscape, playfield_.window()->frameGeometry().width(), kFinalPlayfieldPicture);
        playfield_.setWidth(Playfield::BackBuffer, playfield_.picture(Playfield::Landscape).bounds.width());
        // An empty back buffer is made anew at the new width by the next composed frame.
        playfield_.setImage(Playfield::BackBuffer, QImage());
        swapIn(Playfield::CleanLandscape, playfield_.picture(Playfield::Landscape).bounds.width(),
               kFinalPlayfieldPicture);
        swapIn(Playfield::BannerSprite, BoardLayout::kFinalBannerWidth, kFinalBannerPicture);
        swapIn(Playfield::BannerMask, BoardLayout::kFinalBannerWidth, kFinalBannerMaskPicture);
    } catch (const AppError& error) {
        errors_.showLater(&playfield_, error.message());
    }
}

bool ScenePictures::restoreForNextBoard(const Board& board)
{
    bool restored = false;
    errors_.run([&] {
        // Composed frames are copied into the landscape's image, so it still carries the last one
        // until it is read again.
        playfield_.setImage(Playfield::Landscape, dataLandscape());
        if (board.isFinalClear()) {
            const int landscapeWidth = playfield_.picture(Playfield::Landscape).bounds.width();
            playfield_.setWidth(Playfield::BackBuffer, landscapeWidth);
            playfield_.setWidth(Playfield::CleanLandscape, landscapeWidth);
            playfield_.setImage(Playfield::CleanLandscape, dataLandscape());
            playfield_.setWidth(Playfield::BannerSprite, BoardLayout::kNormalBannerWidth);
            loadDataPicture(Playfield::BannerSprite, kBannerPicture);
            playfield_.setWidth(Playfield::BannerMask, BoardLayout::kNormalBannerWidth);
            loadDataPicture(Playfield::BannerMask, kBannerMaskPicture);
        }
        // Reached only when no read has thrown, so a failure part of the way through returns
        // false.
        restored = true;
    });
    return restored;
}

void ScenePictures::missileFrameShown(bool exploding)
{
    if (!exploding) {
        landscapeReloadFailed_ = false;
        return;
    }
    // After one failed reload, further exploding frames neither read the file nor report again.
    // The next frame that is not exploding clears the flag, so a later explosion tries once more.
    if (landscapeReloadFailed_)
        return;
    try {
        playfield_.setImage(Playfield::Landscape, dataLandscape());
    } catch (const AppError& error) {
        landscapeReloadFailed_ = true;
        errors_.showLater(&playfield_, error.message());
    }
}
