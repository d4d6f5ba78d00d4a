// The game's window with nothing of the game in it: its size, its menu bar
// with the game's menus, ten push buttons and one more, in Qt's own font.
// Started beside the game and the minimal window, it shows how much of the
// game's start-up and resident size the window's shape alone takes.
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("shape"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(&window);
    QMenu* game = menuBar->addMenu(QStringLiteral("ゲーム(&G)"));
    game->addAction(QStringLiteral("最初から(&S)"));
    game->addSeparator();
    game->addAction(QStringLiteral("終了(&E)"));
    QMenu* music = menuBar->addMenu(QStringLiteral("BGM(&B)"));
    music->addAction(QStringLiteral("再生(&P)"));
    music->addAction(QStringLiteral("停止(&S)"));
    music->addAction(QStringLiteral("曲の選択(&C)"));
    menuBar->addAction(QStringLiteral("バージョン情報(&V)"));
    layout->setMenuBar(menuBar);
    auto* board = new QWidget(&window);
    board->setFixedSize(506, 414);
    for (int i = 0; i < 10; ++i)
        (new QPushButton(QString::number(i + 1), board))->setGeometry(16 + 48 * i, 360, 41, 41);
    (new QPushButton(QStringLiteral("次へ"), board))->setGeometry(384, 304, 81, 33);
    layout->addWidget(board);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return application.exec();
}
