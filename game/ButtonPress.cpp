/*
 * Handles a click on a number button. BtnClick records the press in the shared game state and
 * branches on the hit table; a hit or the last safe button sets a start coordinate and starts
 * Timer1, whose ticks play the ending. game.Cleared tells those ticks which animation to run.
 */
#include "TForm1.h"

#include "BitmapButton.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QAction>
#include <QTimer>

namespace {

constexpr int kMissileStart = -70;
constexpr int kBannerStart = -80;
constexpr int kFinalBannerWidth = 465;

} // namespace

void TForm1::BtnClick(BitmapButton* Sender)
{
    // While an animation runs or the reset button shows, the board is over and a press must not
    // change the counters.
    if (Timer1->isActive() || !BitBtnReset->isHidden())
        return;
    game.LastPressed = Sender->tag();
    ++game.PressCount;
    if (game.Hits[game.LastPressed])
        pressHit(Sender);
    else
        pressSafe(Sender);
}

void TForm1::pressHit(BitmapButton* button)
{
    PlayEffectSound(QStringLiteral("data/missile1.wav"));
    button->setEnabled(false);
    G1->setEnabled(false);
    game.MissileY = kMissileStart;
    Timer1->start();
}

void TForm1::pressSafe(BitmapButton* button)
{
    button->setVisible(false);
    // A hit ends the board, so every press counted here was a safe one: at stage 3 the seventh
    // gives 10 - 3 - 7 = 0.
    Label3->setCaption(QString::number(game.ButtonCount - game.Stage - game.PressCount));
    if (game.ButtonCount - game.Stage != game.PressCount)
        return;
    game.Cleared = true;
    if (game.Stage < game.ButtonCount - 1)
        PlayEffectSound(QStringLiteral("data/bell03.wav"));
    else
        startFinalClear();
    game.BannerY = kBannerStart;
    G1->setEnabled(false);
    Timer1->start();
}

// Swaps in the final-clear pictures. A picture that cannot be loaded ends the
// press at that load.
void TForm1::startFinalClear()
{
    PlayEffectSound(QStringLiteral("data/bellpeal.wav"));
    Image1->setWidth(frameGeometry().width());
    Image1->clearPicture();
    LoadDataPicture(Image1, QStringLiteral("data/Haikei2.bmp"));
    BackB->setWidth(Image1->width());
    BackB->clearPicture();
    ImgBackG->setWidth(Image1->width());
    ImgBackG->clearPicture();
    LoadDataPicture(ImgBackG, QStringLiteral("data/Haikei2.bmp"));
    ImgClear->setWidth(kFinalBannerWidth);
    ImgClear->clearPicture();
    LoadDataPicture(ImgClear, QStringLiteral("data/GC.bmp"));
    ImgClearMask->setWidth(kFinalBannerWidth);
    ImgClearMask->clearPicture();
    LoadDataPicture(ImgClearMask, QStringLiteral("data/GCMask.bmp"));
    // Buttons still on the board here are hits, and they would otherwise stay over the new
    // picture.
    for (const auto& button : game.Buttons)
        button->setVisible(false);
    // Comes after the loads, so one that throws leaves the saved record in place.
    DeleteSavedStage();
}
