/*
 * Draws the game's client area and passes presses on to the game controller. Each boardChanged
 * signal leads to sync, which derives everything shown from the board's state, then lets the
 * narration choose words and focus. Animation frames take a separate path through showFrame, which
 * only touches the playfield. Pictures are read from the data folder at run time, and the flags
 * for the final pictures and the failed reload keep repeated syncs and ticks from loading or
 * reporting the same thing again.
 */
#include "BoardView.h"

#include "AppTitle.h"
#include "BitmapFile.h"
#include "BoardKeys.h"
#include "CaptionLabel.h"
#include "ColouredButton.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "ErrorBox.h"
#include "GameController.h"
#include "LayoutFonts.h"
#include "Playfield.h"
#include "ScreenReaderNotice.h"
#include "layout_pictures.h"

#include <QAction>
#include <QEvent>

namespace {

constexpr QSize kClientSize(506, 414);
// Index i goes to column i % 3 and row i / 3. Index 9 thus lands alone in a fourth row at (355,
// 166), and the third column ends at 355 + 100 + 45 = 500, inside the width of 506.
constexpr QPoint kFirstButtonAt(355, 16);
constexpr int kColumns = 3;
constexpr int kButtonPitch = 50;
constexpr int kButtonSize = 45;
// The normal width repeats the one in the banner entries of buildPictures; change them together.
constexpr int kNormalBannerWidth = 345;
constexpr int kFinalBannerWidth = 465;
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QString kTagline = QStringLiteral("～今日の運試し～");
const QString kGreatFortune = QStringLiteral("今日は大吉！！");
// Shown until the first deal in place of the board's own counts. The captions in buildLabels start
// with the same 9 and 1.
constexpr int kTitleSafeButtonsLeft = 9;
constexpr int kTitleStage = 1;
const QString kStageName = QStringLiteral("ステージ %1");
const QString kSafeButtonsLeftName = QStringLiteral("残り %1");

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

QString numberButtonState(const Board& board, int index)
{
    // The pressed test comes first so that a pressed hit keeps its own wording after the loss.
    // Whether an unpressed button is a hit is told only once the board has ended.
    if (board.isPressed(index))
        return board.isHit(index) ? QStringLiteral("押しました：当たり") : QStringLiteral("押しました：セーフ");
    if (board.hasEnded() && board.isHit(index))
        return QStringLiteral("当たりでした");
    if (board.isAnimating() || board.hasEnded())
        return QStringLiteral("もう押せません");
    return QStringLiteral("まだ押せます");
}

// A hit shows red once the board has ended: after a loss only from stage 2
// on and not the pressed one, after a clear every one.
bool showsAsHit(const Board& board, int index)
{
    if (!board.isHit(index))
        return false;
    switch (board.state()) {
    case BoardState::Lost:
        // If stage 3 is lost on index 4 with the other hits at 1 and 8, those two turn red and
        // index 4 keeps its green.
        return board.stage() >= 2 && index != board.lastPressed();
    case BoardState::StageCleared:
    case BoardState::FinalCleared:
        return true;
    default:
        return false;
    }
}

} // namespace

// The references are kept, not copied, so the game, data folder, message boxes and menu action
// must outlive this view. The child widgets belong to it as their Qt parent and need no delete.
// The clean landscape is not loaded here: loadCleanLandscape has to be called before the first
// animation frame.
BoardView::BoardView(GameController& game, const DataFolder& dataFolder, MessageBoxes& messageBoxes,
                     QAction& gameMenu, QWidget* parent)
    : QWidget(parent), game_(game), dataFolder_(dataFolder), messageBoxes_(messageBoxes), gameMenu_(gameMenu)
{
    setObjectName(QStringLiteral("boardView"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    // A child widget does not paint its palette's window colour unless this is set, so the black
    // would not show without it.
    setAutoFillBackground(true);
    setFixedSize(kClientSize);

    buildPictures();  // the labels and buttons lie above the playfield
    buildLabels();
    buildButtons();
    notice_ = new ScreenReaderNotice(this);
    connect(&game_, &GameController::boardChanged, this, &BoardView::sync);
    connect(&game_, &GameController::animationFrame, this, &BoardView::showFrame);
    // Must stay last: it uses the pictures, labels, buttons and notice made above.
    sync();
}

void BoardView::buildPictures()
{
    playfield_ = new Playfield(this);
    playfield_->setObjectName(QStringLiteral("playfield"));
    playfield_->setGeometry(rect());
    // Taken from the board's geometry, as is the explosion's resting place in sync, so the two
    // pictures share one origin.
    const QPoint character = game_.board().geometry().characterTopLeft;
    // The four flags are set by position in the table below, so reordering these fields would
    // silently change their meaning.
    struct Layout {
        Playfield::Picture id;
        QRect bounds;
        QString picture;
        bool visible, autoSize, transparent, proportional;
    };
    const Layout layout[] = {
        {Playfield::Landscape, {0, 0, 350, 468}, QStringLiteral("P1"), true, true, false, false},
        {Playfield::Character, {character, QSize(178, 178)}, QStringLiteral("P4"), true, true, true, false},
        {Playfield::Explosion, {16, 256, 178, 153}, QStringLiteral("P5"), false, true, true, false},
        {Playfield::GameOver, {8, 200, 388, 82}, QStringLiteral("P6"), false, true, true, false},
        {Playfield::Title, {24, 104, 465, 89}, QStringLiteral("P9"), true, false, true, true},
        {Playfield::Logo, {264, 336, 241, 41}, QStringLiteral("P10"), true, false, false, true},
        {Playfield::CleanLandscape, {432, 24, 49, 57}, QString(), false, true, false, false},
        {Playfield::BackBuffer, {432, 224, 48, 48}, QString(), false, false, false, false},
        {Playfield::MissileSprite, {144, 8, 58, 100}, QStringLiteral("P2"), false, true, false, false},
        {Playfield::MissileMask, {224, 8, 58, 100}, QStringLiteral("P3"), false, true, false, false},
        {Playfield::BannerSprite, {8, 24, 345, 91}, QStringLiteral("P7"), false, true, false, false},
        {Playfield::BannerMask, {200, 136, 345, 91}, QStringLiteral("P8"), false, true, false, false},
    };
    for (const Layout& picture : layout) {
        playfield_->setOptions(picture.id, picture.autoSize, picture.transparent, picture.proportional);
        playfield_->place(picture.id, picture.bounds,
                          picture.picture.isEmpty() ? QImage() : layoutPicture(picture.picture), picture.visible);
    }
    // The back buffer is the landscape's size, though it holds no picture yet.
    playfield_->setWidth(Playfield::BackBuffer, playfield_->picture(Playfield::Landscape).bounds.width());
    playfield_->setHeight(Playfield::BackBuffer, playfield_->picture(Playfield::Landscape).bounds.height());
}

void BoardView::buildLabels()
{
    safeButtonsLeftLabel_ =
        new CaptionLabel({8, 8}, 33, QStringLiteral("9"), layoutFont(64, true), kWhite, this);
    safeButtonsLeftLabel_->setObjectName(QStringLiteral("safeButtonsLeftLabel"));
    safeButtonsLeftLabel_->setAccessibleDescription(QStringLiteral("押せる安全なボタンの数"));
    fortuneLabel_ = new CaptionLabel({24, 64}, 0, kTagline, layoutFont(27), kYellow, this);
    fortuneLabel_->setObjectName(QStringLiteral("fortuneLabel"));
    stageLabel_ = new CaptionLabel({296, 8}, 0, QStringLiteral("1"), layoutFont(64, true), kRed, this);
    stageLabel_->setObjectName(QStringLiteral("stageLabel"));
    stageLabel_->setAccessibleDescription(QStringLiteral("いまのステージ。その数だけ当たりが隠れています"));
}

// Made once: a deal shows them again, as if they were new.
void BoardView::buildButtons()
{
    for (int i = 0; i < Board::kButtonCount; ++i) {
        auto* button = new ColouredButton(this);
        button->setObjectName(QStringLiteral("numberButton%1").arg(i + 1));
        button->setGeometry(kFirstButtonAt.x() + kButtonPitch * (i % kColumns),
                            kFirstButtonAt.y() + kButtonPitch * (i / kColumns), kButtonSize, kButtonSize);
        button->setText(QString::number(i + 1));
        button->setFont(layoutFont(32, true));
        button->setFontColor(kGreen);
        button->setAccessibleName(QStringLiteral("ボタン %1").arg(i + 1));
        button->addPressKey(numberKey(i));
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(button, &QPushButton::clicked, this, [this, i] { game_.press(i); });
        numberButtons_[i] = button;
    }

    endOfBoardButton_ = new ColouredButton(this);
    endOfBoardButton_->setObjectName(QStringLiteral("endOfBoardButton"));
    endOfBoardButton_->setGeometry(384, 304, 81, 33);
    endOfBoardButton_->setText(QStringLiteral("もう一度"));
    endOfBoardButton_->setFont(layoutFont(16, true));
    endOfBoardButton_->setFontColor(kBlue);
    endOfBoardButton_->hide();
    for (const QKeySequence& key : endOfBoardKeys())
        endOfBoardButton_->addPressKey(key);
    connect(endOfBoardButton_, &QPushButton::clicked, this, &BoardView::onEndOfBoardClicked);
}

void BoardView::loadCleanLandscape()
{
    loadDataPicture(Playfield::CleanLandscape, kPlayfieldPicture);
}

// Only a complete read replaces the picture.
void BoardView::loadDataPicture(Playfield::Picture picture, const QString& file)
{
    // The file is read before setImage is entered, so a read that throws leaves the old image in
    // place.
    playfield_->setImage(picture, readBitmapFile(dataFolder_.dataPath(file)));
}

// A picture that cannot be read is reported, and the board stays ended.
void BoardView::onEndOfBoardClicked()
{
    // The restore step runs inside finishBoard, so an unreadable picture throws out through it and
    // is caught by reportFailures here.
    reportFailures(messageBoxes_, kApplicationTitle,
                   [this] { game_.finishBoard([this] { restorePicturesForTheNextBoard(); }); });
}

// The last frame is wiped; after the final clear the normal pictures return.
void BoardView::restorePicturesForTheNextBoard()
{
    loadDataPicture(Playfield::Landscape, kPlayfieldPicture);
    // Relies on the board still being the ended one, so finishBoard has to run this step before it
    // deals again.
    if (!game_.board().isFinalClear())
        return;
    // Read after the normal landscape is loaded, so that the back buffer and the clean copy follow
    // the width the landscape has by then.
    const int landscapeWidth = playfield_->picture(Playfield::Landscape).bounds.width();
    playfield_->setWidth(Playfield::BackBuffer, landscapeWidth);
    playfield_->setWidth(Playfield::CleanLandscape, landscapeWidth);
    loadDataPicture(Playfield::CleanLandscape, kPlayfieldPicture);
    playfield_->setWidth(Playfield::BannerSprite, kNormalBannerWidth);
    loadDataPicture(Playfield::BannerSprite, kBannerPicture);
    playfield_->setWidth(Playfield::BannerMask, kNormalBannerWidth);
    loadDataPicture(Playfield::BannerMask, kBannerMaskPicture);
    // Cleared only after every load has worked. If one throws, the flag stays set, a sync of the
    // still-ended board does not bring the final pictures back, and another click starts the
    // restoring again.
    finalPicturesShown_ = false;
}

// Swaps in the final-clear pictures. A picture that cannot be read is
// reported once; the banner slides all the same.
void BoardView::showFinalClearPictures()
{
    // Set before loading, so a failed read is not tried and reported again at each later sync.
    finalPicturesShown_ = true;
    // The slot is widened and emptied before the read, so if the file fails it is left blank and
    // does not show the old picture at the new width.
    const auto swapIn = [this](Playfield::Picture picture, int width, const QString& file) {
        playfield_->setWidth(picture, width);
        playfield_->setImage(picture, QImage());
        loadDataPicture(picture, file);
    };
    // One report covers the whole sequence: the first failure leaves it, and the slots not yet
    // reached keep what they had.
    reportFailures(messageBoxes_, kApplicationTitle, [&] {
        swapIn(Playfield::Landscape, window()->frameGeometry().width(), kFinalPlayfieldPicture);
        // The order counts: the landscape must have its new width before the back buffer and the
        // clean copy take theirs from it.
        playfield_->setWidth(Playfield::BackBuffer, playfield_->picture(Playfield::Landscape).bounds.width());
        playfield_->setImage(Playfield::BackBuffer, QImage());
        swapIn(Playfield::CleanLandscape, playfield_->picture(Playfield::Landscape).bounds.width(),
               kFinalPlayfieldPicture);
        swapIn(Playfield::BannerSprite, kFinalBannerWidth, kFinalBannerPicture);
        swapIn(Playfield::BannerMask, kFinalBannerWidth, kFinalBannerMaskPicture);
    });
}

void BoardView::showFrame(const AnimationFrame& frame)
{
    if (const auto* missile = std::get_if<MissileFrame>(&frame)) {
        // The frame is composed even on impact, and the reload comes after it; the other way round
        // the missile would be drawn over the fresh landscape.
        playfield_->composeFrame(Playfield::MissileSprite, Playfield::MissileMask, missile->missileY);
        if (missile->explosionAt)
            reloadLandscapeAtImpact();
    } else {
        playfield_->composeFrame(Playfield::BannerSprite, Playfield::BannerMask, std::get<BannerFrame>(frame).bannerY);
    }
}

// The clean landscape replaces the frame on every tick of the explosion, so
// the missile is not seen after the impact. One that cannot be read is
// reported once; the explosion goes on.
void BoardView::reloadLandscapeAtImpact()
{
    if (landscapeReloadFailed_)
        return;
    // Caught here because this runs in a slot, and Qt does not support an exception leaving one.
    try {
        loadDataPicture(Playfield::Landscape, kPlayfieldPicture);
    } catch (const AppError& error) {
        // Set before the box opens, so a tick arriving while it is up returns at the check above
        // and cannot open a second one.
        landscapeReloadFailed_ = true;
        showErrorBox(messageBoxes_, kApplicationTitle, error.message());
    }
}

void BoardView::sync()
{
    const Board& board = game_.board();
    const BoardState state = board.state();
    const bool dealt = state != BoardState::NotDealt;
    // The narration and scene code ask isFinalClear while the banner slides too, so the swap does
    // not wait for FinalCleared; it happens at the first sync that finds it true.
    if (board.isFinalClear() && !finalPicturesShown_)
        showFinalClearPictures();
    // A falling missile counts as exploding only once the board gives an impact point; before that
    // the character is still shown.
    const bool exploding = state == BoardState::MissileFalling && board.explosionAt();
    // Any sync outside an explosion rearms the reload and its single error report for the next
    // one.
    if (!exploding)
        landscapeReloadFailed_ = false;

    playfield_->setShown(Playfield::Title, !dealt);
    playfield_->setShown(Playfield::Logo, !dealt);
    playfield_->setShown(Playfield::Character, !exploding && state != BoardState::Lost);
    // Between explosions it waits at the character's place, hidden.
    if (dealt)
        playfield_->moveTo(Playfield::Explosion, board.explosionAt().value_or(board.geometry().characterTopLeft));
    playfield_->setShown(Playfield::Explosion, exploding);
    playfield_->setShown(Playfield::GameOver, state == BoardState::Lost);

    // The title screen shows the layout's numbers.
    const int safeButtonsLeft = dealt ? board.safeButtonsLeft() : kTitleSafeButtonsLeft;
    const int stage = dealt ? board.stage() : kTitleStage;
    nameForScreenReader(*safeButtonsLeftLabel_, kSafeButtonsLeftName.arg(safeButtonsLeft));
    safeButtonsLeftLabel_->setCaption(QString::number(safeButtonsLeft));
    nameForScreenReader(*stageLabel_, kStageName.arg(stage));
    stageLabel_->setCaption(QString::number(stage));
    // The label is hidden between the title and the final clear, so its words change out of sight.
    if (state == BoardState::FinalCleared)
        fortuneLabel_->setCaption(kGreatFortune);
    fortuneLabel_->setVisible(!dealt || state == BoardState::FinalCleared);

    syncNumberButtons();
    syncEndOfBoardButton();
    syncScene();
    gameMenu_.setEnabled(state == BoardState::InPlay);
    // Comes after the buttons are synced because a disabled widget does not accept focus, and
    // because the end-of-board button needs its new description before focus makes a reader speak
    // it.
    speakChange();
}

// Orca speaks the widget that takes the focus and a notice shown, wherever
// the focus is; Qt 6.4 tells it other changes in a form it cannot speak. The
// notice comes last, as each thing spoken cuts off the one before.
void BoardView::speakChange()
{
    // Call this once for each sync: after() updates its memory, so a second call would find no
    // change and return no words.
    const BoardNarration::Change change = narration_.after(game_.board());
    if (change.focus == BoardNarration::Focus::FirstNumberButton)
        numberButtons_[0]->setFocus();
    else if (change.focus == BoardNarration::Focus::EndOfBoardButton)
        endOfBoardButton_->setFocus();
    if (!change.words.isEmpty())
        notice_->say(change.words);
}

// The title screen is told once the window is first active: after a screen
// reader has named the window, not cut off by it.
bool BoardView::event(QEvent* event)
{
    // The flag is set on the first activation even if a board is already dealt, so the title is
    // not spoken on returning to the window later.
    if (event->type() == QEvent::WindowActivate && !titleSpoken_) {
        titleSpoken_ = true;
        if (game_.board().state() == BoardState::NotDealt)
            notice_->say(QStringLiteral("ズモナッパ %1。タイトル画面、まもなく始まります").arg(kTagline));
    }
    return QWidget::event(event);
}

void BoardView::syncNumberButtons()
{
    const Board& board = game_.board();
    const bool dealt = board.state() != BoardState::NotDealt;
    for (int i = 0; i < Board::kButtonCount; ++i) {
        ColouredButton& button = *numberButtons_[i];
        // Before the deal the buttons are only hidden; colour, enabling and description are set
        // from the first dealt board on.
        if (!dealt) {
            button.setVisible(false);
            continue;
        }
        // A pressed hit stays visible but disabled, while a pressed safe button disappears. After
        // a final clear every button goes, hits included.
        const bool pressedHit = board.isPressed(i) && board.isHit(i);
        const bool gone = (board.isPressed(i) && !board.isHit(i)) || board.isFinalClear();
        // Set on every sync, since the buttons are reused: a hit shown red must be green again in
        // the next deal or it would give away the last board.
        button.setFontColor(showsAsHit(board, i) ? kRed : kGreen);
        button.setEnabled(!pressedHit && !gone);  // hidden, it offers a screen reader nothing
        describeForScreenReader(button, numberButtonState(board, i));
        button.setVisible(!gone);
    }
}

// The same button however the board ended, so a screen reader's tale of it
// follows the caption. Hidden, it offers a screen reader nothing to press.
void BoardView::syncEndOfBoardButton()
{
    const Board& board = game_.board();
    switch (board.state()) {
    case BoardState::Lost:
        endOfBoardButton_->setText(QStringLiteral("もう一度"));
        break;
    case BoardState::StageCleared:
        endOfBoardButton_->setText(QStringLiteral("次へ"));
        break;
    case BoardState::FinalCleared:
        endOfBoardButton_->setText(QStringLiteral("最初から"));
        break;
    // In the other states the button is hidden below, so its old caption can stay.
    default:
        break;
    }
    // ending returns an empty text unless the board has ended, so without this check each new deal
    // would blank the description.
    if (board.hasEnded())
        describeForScreenReader(*endOfBoardButton_, BoardNarration::ending(board));
    endOfBoardButton_->setVisible(board.hasEnded());
    endOfBoardButton_->setEnabled(board.hasEnded());
}

void BoardView::syncScene()
{
    const Board& board = game_.board();
    const QString stage = QString::number(board.stage());
    QString name;
    QString description;
    // There is no default, so a state added to BoardState without a case here would leave the
    // playfield with an empty name and description.
    switch (board.state()) {
    case BoardState::NotDealt:
        name = kApplicationTitle + u' ' + kTagline;
        description = QStringLiteral("タイトル画面。まもなく始まります");
        break;
    case BoardState::InPlay:
        name = QStringLiteral("ステージ %1 プレイ中").arg(stage);
        description = QStringLiteral("当たりでないボタンを押してください。キーの 1〜9 と 0 でも押せます");
        break;
    case BoardState::MissileFalling:
        name = QStringLiteral("ミサイル落下中");
        description = QStringLiteral("当たりを押しました");
        break;
    case BoardState::Lost:
        name = QStringLiteral("ゲームオーバー");
        description = QStringLiteral("Enter キーでもう一度");
        break;
    case BoardState::BannerSliding:
    case BoardState::StageCleared:
    case BoardState::FinalCleared:
        // The sliding banner already gets the cleared wording, and isFinalClear alone decides
        // between the two texts.
        if (board.isFinalClear()) {
            name = kGreatFortune;
            description = QStringLiteral("全ステージクリア。Enter キーで最初から");
        } else {
            name = QStringLiteral("ステージ %1 クリア").arg(stage);
            description = QStringLiteral("Enter キーで次のステージへ");
        }
        break;
    }
    nameForScreenReader(*playfield_, name);
    describeForScreenReader(*playfield_, description);
}
