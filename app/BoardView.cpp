#include "MainWindow.h"

#include "BitmapButton.h"
#include "BoardKeys.h"
#include "DataFiles.h"
#include "FormCanvas.h"
#include "PictureControl.h"
#include "RandomSource.h"
#include "TextLabel.h"

#include <QAction>
#include <QTimer>

namespace {

constexpr int kColumns = 3;
constexpr int kButtonPitch = 50;
constexpr int kButtonSize = 45;
constexpr int kNormalBannerWidth = 345;
constexpr int kFinalBannerWidth = 465;
const QColor kGreen(0, 128, 0);
const QColor kHitColour(255, 0, 0);

} // namespace

// The dealing generator is reseeded from the clock at every deal.
Board::Draw MainWindow::freshlySeededDraw()
{
    services_.random.reseedFromClock();
    return [this](int n) { return services_.random.draw(n); };
}

void MainWindow::dealBoard()
{
    board_.deal(freshlySeededDraw());
    showDeal();
}

// Between boards, from the menu: stage 1 whatever was reached.
void MainWindow::startOver()
{
    destroyDealtButtons();
    board_.startOver(freshlySeededDraw());
    showDeal();
}

void MainWindow::showDeal()
{
    firstNumberButton_->setVisible(true);
    firstNumberButton_->setEnabled(true);
    firstNumberButton_->setFontColor(kGreen);
    for (int i = 1; i < Board::kButtonCount; ++i)
        createNumberButton(i);
    explosion_->setLeft(character_->left());
    explosion_->setTop(character_->top());
    showSafeButtonsLeft();
    showStage();
    describeNumberButtons();
    describeScene(Scene::InPlay);
}

void MainWindow::createNumberButton(int index)
{
    auto* button = new BitmapButton(canvas_);
    numberButtons_[index] = button;
    button->setGeometry(firstNumberButton_->x() + kButtonPitch * (index % kColumns),
                        firstNumberButton_->y() + kButtonPitch * (index / kColumns), kButtonSize,
                        kButtonSize);
    button->setFont(firstNumberButton_->font());
    button->setFontColor(firstNumberButton_->fontColor());
    button->setText(QString::number(index + 1));
    button->addPressKey(numberKey(index));
    connect(button, &QPushButton::clicked, this,
            [this, index] { dispatch([this, index] { onNumberButtonClicked(index); }); });
    button->show();
}

// A button already destroyed by an earlier, failed restart reads as empty.
void MainWindow::destroyDealtButtons()
{
    for (int i = 1; i < Board::kButtonCount; ++i)
        delete numberButtons_[i].data();
}

void MainWindow::onNumberButtonClicked(int index)
{
    const PressOutcome outcome = board_.press(index);
    if (outcome == PressOutcome::Refused)
        return;
    if (const std::optional<GameSound> sound = soundOf(outcome))
        playSound(*sound);
    if (outcome == PressOutcome::Hit)
        showHit(numberButtons_[index]);
    else
        showSafe(numberButtons_[index], outcome);
}

// The hit stays in place, disabled, while the missile falls.
void MainWindow::showHit(BitmapButton* button)
{
    button->setEnabled(false);
    gameMenu_->setEnabled(false);
    board_.launchMissile(MissileCourse(character_->top(), missileSprite_->height(),
                                       {character_->left(), character_->top()}));
    animationTimer_->start();
    describeNumberButtons();
    describeScene(Scene::MissileFalling);
}

void MainWindow::showSafe(BitmapButton* button, PressOutcome outcome)
{
    button->setVisible(false);
    showSafeButtonsLeft();
    if (outcome == PressOutcome::Safe) {
        describeNumberButtons();
        return;
    }
    if (outcome == PressOutcome::FinalCleared)
        showFinalClearPictures();
    board_.slideBanner();
    gameMenu_->setEnabled(false);
    animationTimer_->start();
    describeNumberButtons();
    describeScene(outcome == PressOutcome::FinalCleared ? Scene::FinalClear : Scene::Cleared);
}

// Swaps in the final-clear pictures. A picture that cannot be loaded ends the
// press at that load.
void MainWindow::showFinalClearPictures()
{
    playfield_->setWidth(frameGeometry().width());
    playfield_->clearPicture();
    loadDataPicture(playfield_, kFinalPlayfieldPicture);
    backBuffer_->setWidth(playfield_->width());
    backBuffer_->clearPicture();
    cleanPlayfield_->setWidth(playfield_->width());
    cleanPlayfield_->clearPicture();
    loadDataPicture(cleanPlayfield_, kFinalPlayfieldPicture);
    bannerSprite_->setWidth(kFinalBannerWidth);
    bannerSprite_->clearPicture();
    loadDataPicture(bannerSprite_, kFinalBannerPicture);
    bannerMask_->setWidth(kFinalBannerWidth);
    bannerMask_->clearPicture();
    loadDataPicture(bannerMask_, kFinalBannerMaskPicture);
    for (const auto& button : numberButtons_)
        button->setVisible(false);
    deleteSavedStage();
}

// Retry, next or start over: whichever the board's end offers.
void MainWindow::onEndOfBoardButtonClicked()
{
    destroyDealtButtons();
    loadDataPicture(playfield_, kPlayfieldPicture);
    if (board_.isFinalStage() && board_.isCleared())
        restoreNormalPictures();
    dealBoard();
    endOfBoardButton_->hide();
    character_->setVisible(true);
    gameOverPicture_->setVisible(false);
    gameMenu_->setEnabled(true);
}

void MainWindow::restoreNormalPictures()
{
    backBuffer_->setWidth(playfield_->width());
    cleanPlayfield_->setWidth(playfield_->width());
    loadDataPicture(cleanPlayfield_, kPlayfieldPicture);
    bannerSprite_->setWidth(kNormalBannerWidth);
    loadDataPicture(bannerSprite_, kBannerPicture);
    bannerMask_->setWidth(kNormalBannerWidth);
    loadDataPicture(bannerMask_, kBannerMaskPicture);
    fortuneLabel_->setVisible(false);
}

// The same button however the board ended, so a screen reader's tale of it
// follows the caption.
void MainWindow::showEndOfBoardButton(const QString& caption, const QString& description)
{
    endOfBoardButton_->setText(caption);
    endOfBoardButton_->setAccessibleDescription(description);
    endOfBoardButton_->show();
}

void MainWindow::revealHits(bool exceptPressed)
{
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (board_.isHit(i) && !(exceptPressed && i == board_.lastPressed()))
            numberButtons_[i]->setFontColor(kHitColour);
    }
}
