#include "TForm1.h"

#include "BitmapButton.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr int kStartTick = 2;
constexpr int kTickCountCap = 3;

// The program's folder with exactly one trailing "/", the root itself for a
// program in the root.
QString folderOf(const QString& programFilePath)
{
    return programFilePath.left(programFilePath.lastIndexOf(u'/') + 1);
}

} // namespace

void TForm1::FormCreate()
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    game.BaseDir = folderOf(services.programFilePath);
    BackB->setWidth(Image1->width());
    BackB->setHeight(Image1->height());
    LoadDataPicture(ImgBackG, QStringLiteral("data/Haikei.bmp"));
}

void TForm1::FormShow()
{
    LoadRememberedSong();
    BitBtn0->hide();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    dispatch([this] { FormShow(); });
    shown_ = true;
    // A start tick that came while creation was still waiting on a box runs now.
    if (startPending_)
        QTimer::singleShot(0, this, [this] { runStartSequence(); });
}

void TForm1::TimerBGMTimer()
{
    if (game.StartTicks < kTickCountCap) {
        ++game.StartTicks;
        if (game.StartTicks == kStartTick) {
            if (shown_)
                runStartSequence();
            else
                startPending_ = true;
        }
    }
    PollSong();
}

void TForm1::runStartSequence()
{
    startPending_ = false;
    started_ = true;
    if (game.BgmOn) {
        QCoreApplication::processEvents();
        OpenAndPlaySong();
    }
    // A saved stage that cannot be read must not leave the run without a board.
    dispatch([this] { ResumeSavedStage(); });
    placeFirstBoard();
    Label5->setVisible(false);
    ImgTitle->setVisible(false);
    ImgRogo->setVisible(false);
    G1->setEnabled(true);
    BGM1->setEnabled(true);
    About1->setEnabled(true);
}

void TForm1::placeFirstBoard()
{
    game.ButtonCount = kNumberButtons;
    game.Buttons.assign(game.ButtonCount, nullptr);
    game.Buttons[0] = BitBtn0;
    BitBtn0->setTag(0);
    connect(BitBtn0, &QPushButton::clicked, this, [this] { dispatch([this] { BtnClick(BitBtn0); }); });
    SetupBoard();
    for (const auto& button : game.Buttons)
        button->setVisible(true);
}

void TForm1::Exit1Click()
{
    close();
}

// A save that failed keeps the window open, like a refused close.
bool TForm1::closeQueryAllows()
{
    bool canClose = true;
    bool queryFinished = false;
    dispatch([&] {
        FormCloseQuery(canClose);
        queryFinished = true;
    });
    return queryFinished && canClose;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!sessionSaved_ && !closeQueryAllows()) {
        event->ignore();
        return;
    }
    dispatch([this] { FormClose(); });
    event->accept();
}
