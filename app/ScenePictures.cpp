#include "ScenePictures.h"

#include "AppError.h"
#include "BitmapFile.h"
#include "Board.h"
#include "BoardLayout.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "ErrorBox.h"
#include "FileAccess.h"
#include "layout_pictures.h"

namespace {

// The layout's pictures through the same decoder as the data folder's: its
// plain 24-bit rows are converted, not read a pixel at a time.
QImage decodedLayoutPicture(LayoutPicture picture)
{
    return decodeBitmap(layoutPictureBytes(picture));
}

} // namespace

ScenePictures::ScenePictures(Playfield& playfield, const DataFolder& dataFolder, const ErrorReporter& errors)
    : playfield_(playfield), dataFolder_(dataFolder), errors_(errors)
{
}

void ScenePictures::placeLayoutPictures(const AnimationGeometry& geometry)
{
    for (const BoardLayout::ScenePicturePlace& place : BoardLayout::scenePictures(geometry)) {
        playfield_.setOptions(place.id, place.options);
        const bool decodeNow = place.picture && place.shownAtTitle;
        playfield_.place(place.id, place.bounds, decodeNow ? decodedLayoutPicture(*place.picture) : QImage(),
                         place.shownAtTitle);
        if (place.picture && !place.shownAtTitle) {
            const LayoutPicture picture = *place.picture;
            playfield_.setImageLater(place.id, [picture] { return decodedLayoutPicture(picture); });
        }
    }
    // The back buffer is the landscape's size, though it holds no picture yet.
    const QRect landscape = playfield_.picture(Playfield::Landscape).bounds;
    playfield_.setWidth(Playfield::BackBuffer, landscape.width());
    playfield_.setHeight(Playfield::BackBuffer, landscape.height());
}

void ScenePictures::decodeWaitingPictures()
{
    playfield_.decodeWaitingPictures();
}

// The data folder's landscape is as a rule the very file the title shows:
// then the picture already decoded serves both, and the file is compared a
// piece at a time, never held whole. Any other file is read and checked.
void ScenePictures::loadCleanLandscape()
{
    const QString path = dataFolder_.dataPath(kPlayfieldPicture);
    if (fileBeginsWith(path, layoutPictureBytes(LayoutPicture::Landscape)))
        playfield_.setImage(Playfield::CleanLandscape, playfield_.picture(Playfield::Landscape).image);
    else
        playfield_.setImage(Playfield::CleanLandscape, readBitmapFile(path));
}

// Only a complete read replaces the picture.
void ScenePictures::loadDataPicture(Playfield::Picture picture, const QString& file)
{
    playfield_.setImage(picture, readBitmapFile(dataFolder_.dataPath(file)));
}

void ScenePictures::swapIn(Playfield::Picture picture, int width, const QString& file)
{
    playfield_.setWidth(picture, width);
    playfield_.setImage(picture, QImage());
    loadDataPicture(picture, file);
}

void ScenePictures::showFinalClear()
{
    try {
        swapIn(Playfield::Landscape, playfield_.window()->frameGeometry().width(), kFinalPlayfieldPicture);
        playfield_.setWidth(Playfield::BackBuffer, playfield_.picture(Playfield::Landscape).bounds.width());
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
        loadDataPicture(Playfield::Landscape, kPlayfieldPicture);
        if (board.isFinalClear()) {
            const int landscapeWidth = playfield_.picture(Playfield::Landscape).bounds.width();
            playfield_.setWidth(Playfield::BackBuffer, landscapeWidth);
            playfield_.setWidth(Playfield::CleanLandscape, landscapeWidth);
            loadDataPicture(Playfield::CleanLandscape, kPlayfieldPicture);
            playfield_.setWidth(Playfield::BannerSprite, BoardLayout::kNormalBannerWidth);
            loadDataPicture(Playfield::BannerSprite, kBannerPicture);
            playfield_.setWidth(Playfield::BannerMask, BoardLayout::kNormalBannerWidth);
            loadDataPicture(Playfield::BannerMask, kBannerMaskPicture);
        }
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
    if (landscapeReloadFailed_)
        return;
    try {
        loadDataPicture(Playfield::Landscape, kPlayfieldPicture);
    } catch (const AppError& error) {
        landscapeReloadFailed_ = true;
        errors_.showLater(&playfield_, error.message());
    }
}
