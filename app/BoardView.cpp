/*
 * Draws the whole board from the game's state and turns clicks and keys into game commands. The
 * constructor builds the widgets, connects the controller's signals and syncs once, so the title
 * is set up before anything is dealt. After that, boardChanged leads to sync, which works out
 * pictures, labels, buttons and focus from the board rather than from what changed; pressed and
 * dealt lead to spoken notices, and animationFrame redraws the moving sprite. Inside sync the
 * number buttons come before the end-of-board button, because the keyboard focus must leave a
 * button before it is hidden.
 */
#include "BoardView.h"

#include "BoardButton.h"
#include "BoardFocus.h"
#include "BoardKeys.h"
#include "BoardLayout.h"
#include "BoardNarration.h"
#include "CaptionLabel.h"
#include "GameController.h"
#include "LayoutColours.h"
#include "LayoutFonts.h"
#include "Playfield.h"
#include "ScreenReaderNotice.h"

#include <QEvent>

namespace {

// Qt sends a screen reader a change for every set, even of the same text.
void nameForScreenReader(QWidget& widget, const QString& name)
{
    if (widget.accessibleName() != name)
        widget.setAccessibleName(name);
}

void describeForScreenReader(QWidget& widget, const QString& description)
{
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
}

// A hit shows red once the board has ended: after a loss only from stage 2
// on and not the pressed one, after a clear every one.
bool showsAsHit(const Board& board, int index)
{
    if (!board.isHit(index))
        return false;
    switch (board.state()) {
    case BoardState::Lost:
        // The hit that lost the board keeps its green and is disabled instead; the red ones are
        // those the player did not press.
        return board.stage() >= 2 && index != board.lastPressed();
    case BoardState::StageCleared:
    case BoardState::FinalCleared:
        return true;
    default:
        return false;
    }
}

// A safe button vanishes once pressed, while a pressed hit stays in view. At the final clear all
// of them go, pressed or not.
bool isGone(const Board& board, int index)
{
    return (board.isPressed(index) && !board.isHit(index)) || board.isFinalClear();
}

} // namespace

BoardView::BoardView(GameController& game, const DataFolder& dataFolder, const ErrorReporter& errors,
                     QWidget* parent)
    : QWidget(parent), game_(game), playfield_(new Playfield(this)), pictures_(*playfield_, dataFolder, errors)
{
    setObjectName(QStringLiteral("boardView"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(BoardLayout::kClientSize);

    // The labels and buttons lie above the playfield.
    playfield_->setObjectName(QStringLiteral("playfield"));
    playfield_->setGeometry(rect());
    pictures_.placeLayoutPictures(game_.board().geometry());
    buildLabels();
    buildButtons();
    // BoardFocus refers to the array and the button themselves, so buildButtons has to run first,
    // and sync, which uses focus_, afterwards.
    focus_ = std::make_unique<BoardFocus>(*this, numberButtons_, *endOfBoardButton_);
    notice_ = new ScreenReaderNotice(this);
    connect(&game_, &GameController::pressed, this, &BoardView::onPressed);
    connect(&game_, &GameController::dealt, this, &BoardView::onDealt);
    connect(&game_, &GameController::boardChanged, this, &BoardView::sync);
    connect(&game_, &GameController::animationFrame, this, &BoardView::showFrame);
    sync();
}

// Defined here because unique_ptr needs the complete BoardFocus to delete it, and the header only
// declares that class.
BoardView::~BoardView() = default;

void BoardView::buildLabels()
{
    safeButtonsLeftLabel_ =
        new CaptionLabel(BoardLayout::kSafeButtonsLeftLabel, BoardLayout::kSafeButtonsLeftLabelWidth,
                         QString::number(BoardLayout::kTitleSafeButtonsLeft), layoutFont(64, true),
                         LayoutColour::kWhite, this);
    safeButtonsLeftLabel_->setObjectName(QStringLiteral("safeButtonsLeftLabel"));
    safeButtonsLeftLabel_->setAccessibleDescription(BoardNarration::safeButtonsLeftDescription());
    fortuneLabel_ = new CaptionLabel(BoardLayout::kFortuneLabel, 0, BoardNarration::tagline(), layoutFont(27),
                                     LayoutColour::kYellow, this);
    fortuneLabel_->setObjectName(QStringLiteral("fortuneLabel"));
    stageLabel_ = new CaptionLabel(BoardLayout::kStageLabel, 0, QString::number(BoardLayout::kTitleStage),
                                   layoutFont(64, true), LayoutColour::kRed, this);
    stageLabel_->setObjectName(QStringLiteral("stageLabel"));
    stageLabel_->setAccessibleDescription(BoardNarration::stageDescription());
}

// Made once: a deal shows them again, as if they were new.
void BoardView::buildButtons()
{
    for (int i = 0; i < Board::kButtonCount; ++i) {
        auto* button = new BoardButton(this);
        button->setObjectName(QStringLiteral("numberButton%1").arg(i + 1));
        button->setGeometry(BoardLayout::numberButton(i));
        button->setText(QString::number(i + 1));
        button->setFont(layoutFont(32, true));
        button->setFontColor(LayoutColour::kGreen);
        button->setAccessibleName(BoardNarration::numberButtonName(i));
        button->addPressKey(numberKey(i));
        // The index is captured by value, so each button presses its own number. Clicks are not
        // filtered by isLive here: setLive governs Tab and the screen reader, and the controller
        // decides whether a press counts.
        connect(button, &QPushButton::clicked, this, [this, i] { game_.press(i); });
        numberButtons_[i] = button;
    }

    endOfBoardButton_ = new BoardButton(this);
    endOfBoardButton_->setObjectName(QStringLiteral("endOfBoardButton"));
    endOfBoardButton_->setGeometry(BoardLayout::kEndOfBoardButton);
    endOfBoardButton_->setText(BoardNarration::endOfBoardCaption(game_.board()));
    endOfBoardButton_->setFont(layoutFont(16, true));
    endOfBoardButton_->setFontColor(LayoutColour::kBlue);
    endOfBoardButton_->hide();
    endOfBoardButton_->setLive(false);
    for (const QKeySequence& key : endOfBoardKeys())
        endOfBoardButton_->addPressKey(key);
    connect(endOfBoardButton_, &QPushButton::clicked, this, &BoardView::onEndOfBoardClicked);
}

// Orca speaks each notice shown and the widget that takes the focus, one
// after the other: the press's outcome goes first, before the sync moves the
// focus on.
void BoardView::onPressed(int button, PressOutcome outcome)
{
    notice_->say(BoardNarration::pressed(game_.board(), button, outcome));
    if (outcome == PressOutcome::FinalCleared)
        pictures_.showFinalClear();
}

void BoardView::onDealt()
{
    notice_->say(BoardNarration::dealt(game_.board()));
}

void BoardView::onEndOfBoardClicked()
{
    // hasEnded is tested first, so a stray click leaves the pictures alone. If restoreForNextBoard
    // returns false, finishBoard is not called: the ended board stays up and the button can be
    // pressed again.
    if (game_.board().hasEnded() && pictures_.restoreForNextBoard(game_.board()))
        game_.finishBoard();
}

void BoardView::showFrame(const AnimationFrame& frame)
{
    // A frame that is not the missile's is taken to be the banner's; std::get would throw for a
    // third kind. For the missile, pictures_ also learns whether the explosion has a place yet.
    if (const auto* missile = std::get_if<MissileFrame>(&frame)) {
        playfield_->composeFrame(Playfield::MissileSprite, Playfield::MissileMask, missile->missileY);
        pictures_.missileFrameShown(missile->explosionAt.has_value());
    } else {
        playfield_->composeFrame(Playfield::BannerSprite, Playfield::BannerMask, std::get<BannerFrame>(frame).bannerY);
    }
}

void BoardView::sync()
{
    const Board& board = game_.board();
    const BoardState state = board.state();
    const bool dealt = state != BoardState::NotDealt;
    // The missile's fall and its explosion are one state; explosionAt having a value tells them
    // apart.
    const bool exploding = state == BoardState::MissileFalling && board.explosionAt();

    playfield_->setShown(Playfield::Title, !dealt);
    playfield_->setShown(Playfield::Logo, !dealt);
    playfield_->setShown(Playfield::Character, !exploding && state != BoardState::Lost);
    // Between explosions it waits at the character's place, hidden.
    if (dealt)
        playfield_->moveTo(Playfield::Explosion, board.explosionAt().value_or(board.geometry().characterTopLeft));
    playfield_->setShown(Playfield::Explosion, exploding);
    playfield_->setShown(Playfield::GameOver, state == BoardState::Lost);

    const int safeButtonsLeft = dealt ? board.safeButtonsLeft() : BoardLayout::kTitleSafeButtonsLeft;
    const int stage = dealt ? board.stage() : BoardLayout::kTitleStage;
    nameForScreenReader(*safeButtonsLeftLabel_, BoardNarration::safeButtonsLeftName(safeButtonsLeft));
    safeButtonsLeftLabel_->setCaption(QString::number(safeButtonsLeft));
    nameForScreenReader(*stageLabel_, BoardNarration::stageName(stage));
    stageLabel_->setCaption(QString::number(stage));
    if (state == BoardState::FinalCleared)
        fortuneLabel_->setCaption(BoardNarration::greatFortune());
    // After a deal the line stays hidden until the final clear, so a caption left from earlier is
    // not seen.
    fortuneLabel_->setVisible(!dealt || state == BoardState::FinalCleared);

    syncNumberButtons(board);
    syncEndOfBoardButton(board);
    syncScene(board);
}

// The buttons that stay are shown before the focus moves, and those that go
// go after it.
void BoardView::syncNumberButtons(const Board& board)
{
    const bool dealt = board.state() != BoardState::NotDealt;
    // After a deal a button is either gone, in view but disabled (the pressed hit), or in view and
    // enabled. Before it nothing stays, so the loop at the end hides all ten.
    const auto stays = [&](int i) { return dealt && !isGone(board, i); };
    const auto enabled = [&](int i) { return stays(i) && !(board.isPressed(i) && board.isHit(i)); };
    for (int i = 0; i < Board::kButtonCount; ++i) {
        BoardButton& button = *numberButtons_[i];
        button.setLive(board.canPress(i));
        if (!dealt)
            continue;
        button.setFontColor(showsAsHit(board, i) ? LayoutColour::kRed : LayoutColour::kGreen);
        describeForScreenReader(button, BoardNarration::numberButtonDescription(board, i));
        if (stays(i)) {
            // This enables but never disables: a hit just pressed may still hold the focus, and
            // disabling it now would make Qt move the focus on by itself. The last loop disables
            // it, after moveBeforeButtonsGo.
            button.setEnabled(enabled(i) || button.isEnabled());
            button.setVisible(true);
        }
    }
    // On a new deal this takes the focus from the end-of-board button to a number button, already
    // made visible above. During an animation the focus goes to the board itself. When the board
    // has just ended the target is still hidden, so nothing moves until settleOnEndOfBoard.
    focus_->moveBeforeButtonsGo(board);
    // Hidden or disabled, a button offers a screen reader nothing.
    for (int i = 0; i < Board::kButtonCount; ++i) {
        numberButtons_[i]->setEnabled(enabled(i));
        numberButtons_[i]->setVisible(stays(i));
    }
}

// The same button however the board ended, so a screen reader's tale of it
// follows the caption. Hidden, it offers a screen reader nothing to press.
void BoardView::syncEndOfBoardButton(const Board& board)
{
    if (board.hasEnded()) {
        // Caption and description are set before the button is shown and focused, so a screen
        // reader arriving there finds this ending's words, not the last one's.
        endOfBoardButton_->setText(BoardNarration::endOfBoardCaption(board));
        describeForScreenReader(*endOfBoardButton_, BoardNarration::ending(board));
        endOfBoardButton_->setLive(true);
        endOfBoardButton_->setEnabled(true);
        endOfBoardButton_->setVisible(true);
        focus_->settleOnEndOfBoard();
    } else {
        endOfBoardButton_->setVisible(false);
        endOfBoardButton_->setEnabled(false);
        endOfBoardButton_->setLive(false);
    }
}

void BoardView::syncScene(const Board& board)
{
    nameForScreenReader(*playfield_, BoardNarration::sceneName(board));
    describeForScreenReader(*playfield_, BoardNarration::sceneDescription(board));
}

void BoardView::takeFocusBack()
{
    focus_->takeBack(game_.board());
}

// The title screen is told once the window is first active: after a screen
// reader has named the window, not cut off by it.
bool BoardView::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !titleSpoken_) {
        // Set whatever the state, so that a first activation after the deal does not lead to a
        // late title notice. The event goes on to QWidget either way.
        titleSpoken_ = true;
        if (game_.board().state() == BoardState::NotDealt)
            notice_->say(BoardNarration::titleNotice());
    }
    return QWidget::event(event);
}
