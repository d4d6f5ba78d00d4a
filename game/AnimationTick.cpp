/*
 * Advances the running animation by one timer tick: the missile while game.Cleared is false, the
 * banner once it is true. A tick composes the frame in BackB, copies it to Image1, then moves the
 * coordinate kept in the shared game state. The last tick stops Timer1 and shows BitBtnReset for
 * the next board.
 */
#include "TForm1.h"

#include "BitBlt.h"
#include "BitmapButton.h"
#include "FormCanvas.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QTimer>

namespace {

constexpr int kMissileStep = 5;
constexpr int kImpactMargin = 10;
constexpr int kExplosionStep = 15;
constexpr int kBannerStep = 5;
constexpr int kBannerStop = 88;
const QColor kHitColour(255, 0, 0);

} // namespace

void TForm1::ComposeFrame(PictureControl* sprite, PictureControl* mask, int y)
{
    QImage& back = BackB->bitmap();
    BitBlt(back, 0, 0, ImgBackG->width(), ImgBackG->height(), ImgBackG->bitmap(), 0, 0, RasterOp::SrcCopy);
    // The mask must go first: SrcErase leaves mask AND NOT background, and SrcInvert XORs the
    // sprite over that. Where the mask is black the sprite shows; where mask and sprite are both
    // white the background is inverted twice and returns.
    BitBlt(back, sprite->left(), y, sprite->width(), sprite->height(), mask->bitmap(), 0, 0,
           RasterOp::SrcErase);
    BitBlt(back, sprite->left(), y, sprite->width(), sprite->height(), sprite->bitmap(), 0, 0,
           RasterOp::SrcInvert);
    canvas()->repaintNow(Image1->bounds());
    BitBlt(Image1->bitmap(), 0, 0, Image1->width(), Image1->height(), back, 0, 0, RasterOp::SrcCopy);
}

void TForm1::Timer1Timer()
{
    if (game.Cleared)
        bannerTick();
    else
        missileTick();
}

void TForm1::missileTick()
{
    ComposeFrame(ImgMisile, ImgMaskMisile, game.MissileY);
    // The coordinate keeps growing after the impact, so each later tick explodes again. With the
    // character's top at 240 and a missile 100 high the limit is 150, first reached on tick 44.
    game.MissileY += kMissileStep;
    if (game.MissileY < ImgChara->top() - ImgMisile->height() + kImpactMargin)
        return;
    explode();
}

void TForm1::explode()
{
    PlayEffectSound(QStringLiteral("data/explod11.wav"));
    ImgChara->setVisible(false);
    // A playfield that cannot be reloaded is reported once; the explosion goes on.
    if (!explosionReloadFailed_) {
        try {
            LoadDataPicture(Image1, QStringLiteral("data/Haikei.bmp"));
        } catch (const AppError& error) {
            // Set before the box opens, so a tick handled meanwhile skips the load.
            explosionReloadFailed_ = true;
            showErrorBox(services.messageBoxes, kApplicationTitle, error.message());
        }
    }
    ImgBakuhatu->setVisible(true);
    ImgBakuhatu->setLeft(ImgBakuhatu->left() - kExplosionStep);
    ImgBakuhatu->setTop(ImgBakuhatu->top() - kExplosionStep);
    if (ImgBakuhatu->left() < 0 || ImgBakuhatu->top() < 0)
        endInGameOver();
}

void TForm1::endInGameOver()
{
    BitBtnReset->setText(QStringLiteral("もう一度"));
    BitBtnReset->show();
    ImgGO->setVisible(true);
    Timer1->stop();
    ImgBakuhatu->setVisible(false);
    explosionReloadFailed_ = false;
    // At stage 1 the pressed button is the only hit, so there is nothing more to reveal.
    if (game.Stage >= 2)
        revealHits(true);
}

void TForm1::bannerTick()
{
    ComposeFrame(ImgClear, ImgClearMask, game.BannerY);
    // From -80 in steps of 5 the banner skips 88 and rests at 90.
    if (game.BannerY >= kBannerStop)
        endBanner();
    game.BannerY += kBannerStep;
}

void TForm1::endBanner()
{
    Timer1->stop();
    if (game.Stage < game.ButtonCount - 1) {
        BitBtnReset->setText(QStringLiteral("次へ"));
    } else {
        BitBtnReset->setText(QStringLiteral("最初から"));
        Label5->setCaption(QStringLiteral("今日は大吉！！"));
        Label5->setVisible(true);
    }
    BitBtnReset->show();
    revealHits(false);
}

void TForm1::revealHits(bool exceptPressed)
{
    for (int i = 0; i < game.ButtonCount; ++i) {
        if (game.Hits[i] && !(exceptPressed && i == game.LastPressed))
            game.Buttons[i]->setFontColor(kHitColour);
    }
}
