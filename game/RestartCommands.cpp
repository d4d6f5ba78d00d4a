/*
 * Replaces the finished or abandoned board with a new one. Both commands delete the created
 * buttons and clear the hits before SetupBoard, which creates buttons anew and adds hits to those
 * already marked.
 */
#include "TForm1.h"

#include "BitmapButton.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QAction>

namespace {

constexpr int kNormalBannerWidth = 345;

} // namespace

// A button already destroyed by an earlier, failed restart reads as empty.
void TForm1::destroyCreatedButtons()
{
    // Starts at 1 because createNumberButton does not make button 0, which is reused on each
    // board.
    for (int i = 1; i < game.ButtonCount; ++i)
        delete game.Buttons[i].data();
}

void TForm1::clearHits()
{
    std::fill(game.Hits.begin(), game.Hits.end(), false);
}

void TForm1::BitBtnResetClick()
{
    destroyCreatedButtons();
    clearHits();
    LoadDataPicture(Image1, QStringLiteral("data/Haikei.bmp"));
    // Has to be tested before SetupBoard, which resets Cleared and changes the stage.
    if (game.Stage == game.ButtonCount - 1 && game.Cleared)
        restoreNormalPictures();
    SetupBoard();
    BitBtnReset->hide();
    ImgChara->setVisible(true);
    ImgGO->setVisible(false);
    G1->setEnabled(true);
}

void TForm1::restoreNormalPictures()
{
    BackB->setWidth(Image1->width());
    ImgBackG->setWidth(Image1->width());
    LoadDataPicture(ImgBackG, QStringLiteral("data/Haikei.bmp"));
    ImgClear->setWidth(kNormalBannerWidth);
    LoadDataPicture(ImgClear, QStringLiteral("data/clear.bmp"));
    ImgClearMask->setWidth(kNormalBannerWidth);
    LoadDataPicture(ImgClearMask, QStringLiteral("data/clearMask.bmp"));
    Label5->setVisible(false);
}

void TForm1::S2Click()
{
    // A cleared last stage makes SetupBoard wrap round to stage 1.
    game.Cleared = true;
    game.Stage = game.ButtonCount - 1;
    destroyCreatedButtons();
    clearHits();
    SetupBoard();
}
