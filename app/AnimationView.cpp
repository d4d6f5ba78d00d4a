/*
 * Plays the missile and banner animations, one frame for each timer tick. The board works out each
 * frame's position and says when the run is over; the code here draws the sprite over a clean
 * background and, on the last frame, stops the timer and shows the loss or the cleared board.
 */
#include "MainWindow.h"

#include "BitBlt.h"
#include "BitmapButton.h"
#include "DataFiles.h"
#include "FormCanvas.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QTimer>

void MainWindow::onAnimationTick()
{
    const AnimationFrame frame = board_.animationTick();
    if (const auto* missile = std::get_if<MissileFrame>(&frame))
        showMissileFrame(*missile);
    else
        showBannerFrame(std::get<BannerFrame>(frame));
}

// A frame is composed off-screen on the clean playfield, then copied into
// the playfield, so the sprite never flickers.
void MainWindow::composeFrame(PictureControl* sprite, PictureControl* mask, int y)
{
    QImage& back = backBuffer_->bitmap();
    // Copying the whole clean playfield first removes the sprite drawn at the previous height.
    BitBlt(back, 0, 0, cleanPlayfield_->width(), cleanPlayfield_->height(), cleanPlayfield_->bitmap(), 0, 0,
           RasterOp::SrcCopy);
    // Mask first, then sprite, at the same place. By the GDI meaning of the two codes, a white
    // mask pixel inverts the background and a white sprite pixel inverts it back, while a black
    // mask pixel leaves black, on which the sprite's own colour lands.
    BitBlt(back, sprite->left(), y, sprite->width(), sprite->height(), mask->bitmap(), 0, 0,
           RasterOp::SrcErase);
    BitBlt(back, sprite->left(), y, sprite->width(), sprite->height(), sprite->bitmap(), 0, 0,
           RasterOp::SrcInvert);
    canvas_->repaintNow(playfield_->bounds());
    BitBlt(playfield_->bitmap(), 0, 0, playfield_->width(), playfield_->height(), back, 0, 0,
           RasterOp::SrcCopy);
}

void MainWindow::showMissileFrame(const MissileFrame& frame)
{
    composeFrame(missileSprite_, missileMask_, frame.missileY);
    // Without an impact point the missile is still falling. The game-over flag is read only past
    // this check.
    if (!frame.explosionAt)
        return;
    showExplosion(*frame.explosionAt);
    if (frame.gameOver)
        showLoss();
}

void MainWindow::showExplosion(const QPoint& at)
{
    playSound(GameSound::Explosion);
    character_->setVisible(false);
    // A playfield that cannot be reloaded is reported once; the explosion goes on.
    if (!explosionReloadFailed_) {
        try {
            loadDataPicture(playfield_, kPlayfieldPicture);
        } catch (const AppError& error) {
            explosionReloadFailed_ = true;
            showErrorBox(services_.messageBoxes, kApplicationTitle, error.message());
        }
    }
    explosion_->setVisible(true);
    explosion_->setLeft(at.x());
    explosion_->setTop(at.y());
}

void MainWindow::showLoss()
{
    showEndOfBoardButton(QStringLiteral("もう一度"), QStringLiteral("同じステージをもう一度遊びます"));
    gameOverPicture_->setVisible(true);
    animationTimer_->stop();
    explosion_->setVisible(false);
    // Cleared so that the next explosion tries the reload, and may report its failure, afresh.
    explosionReloadFailed_ = false;
    // Stage 1 hides a single hit, the one just pressed, so there is no other to uncover.
    if (board_.stage() >= 2)
        revealHits(true);
    describeNumberButtons();
    describeScene(Scene::GameOver);
}

void MainWindow::showBannerFrame(const BannerFrame& frame)
{
    composeFrame(bannerSprite_, bannerMask_, frame.bannerY);
    if (frame.rests)
        showClearedBoard();
}

void MainWindow::showClearedBoard()
{
    animationTimer_->stop();
    if (!board_.isFinalStage()) {
        showEndOfBoardButton(QStringLiteral("次へ"), QStringLiteral("次のステージへ進みます"));
    } else {
        fortuneLabel_->setCaption(QStringLiteral("今日は大吉！！"));
        fortuneLabel_->setVisible(true);
        showEndOfBoardButton(QStringLiteral("最初から"), QStringLiteral("ステージ 1 から始めます"));
    }
    // Runs for the final stage too, after either branch.
    revealHits(false);
    describeNumberButtons();
}
