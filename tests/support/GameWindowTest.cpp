/*
 * Gives each test a fresh copy of the data files and a real window on fake services, then plays it
 * by stepping time and clicking buttons. SetUp() prepares the folder, createWindow() or
 * startGame() must come next, and the other helpers need the window these make. After each step
 * the posted events are delivered, so queued work is done before the test looks.
 */
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "GameController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <QTimer>

void GameWindowTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    resetDataFolder();
}

void GameWindowTest::resetDataFolder() const
{
    QDir data(programFolder() + QStringLiteral("data"));
    if (data.exists()) {
        ASSERT_TRUE(data.removeRecursively());
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("data")));
    QDir source(QStringLiteral(ZUMONAPPA_DATA_DIR));
    // QFile::copy() doesn't overwrite, which is one reason the folder is emptied first.
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), dataFile(name)));
}

PlatformServices GameWindowTest::windowServices()
{
    return fakes.services(runningProgramPath());
}

void GameWindowTest::writeDataFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(dataFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void GameWindowTest::removeDataFile(const QString& name) const
{
    QFile::remove(dataFile(name));
}

GameWindow& GameWindowTest::createWindow()
{
    // The new window is built before the assignment destroys the old one. A test that must not
    // have both alive resets form first.
    form = std::make_unique<GameWindow>(windowServices());
    form->startAndLoopTimer()->stop();  // tests step time themselves
    QCoreApplication::processEvents();  // the window comes on screen
    return *form;
}

GameWindow& GameWindowTest::startGame()
{
    createWindow();
    tickStartAndLoopTimer(2);
    return *form;
}

void GameWindowTest::tickStartAndLoopTimer(int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        form->tickStartAndLoopTimer();
        QCoreApplication::sendPostedEvents();
    }
}

// What the click queued (a box after the press) follows it, as in the event loop.
void GameWindowTest::press(int index)
{
    form->numberButton(index)->click();
    QCoreApplication::sendPostedEvents();
}

int GameWindowTest::tickAnimationToEnd()
{
    int ticks = 0;
    // The limit ends the loop if an animation never finishes; a result of 1000 means it was
    // reached.
    while (form->game().animationRuns() && ticks < 1000) {
        form->tickAnimation();
        QCoreApplication::sendPostedEvents();
        ++ticks;
    }
    return ticks;
}

std::vector<int> GameWindowTest::indices(bool hit) const
{
    std::vector<int> found;
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (form->board().isHit(i) == hit)
            found.push_back(i);
    }
    return found;
}

int GameWindowTest::firstIndex(bool hit) const
{
    const std::vector<int> found = indices(hit);
    // The -1 is no valid index for press(), so loseAt() relies on the dealt board having a hit.
    return found.empty() ? -1 : found.front();
}

void GameWindowTest::pressAllSafe()
{
    // The list is taken once, before the first press.
    for (int index : indices(false))
        press(index);
}

void GameWindowTest::dealStage(int stage)
{
    form->dealStage(stage);
}

void GameWindowTest::loseAt(int stage)
{
    dealStage(stage);
    press(firstIndex(true));
    tickAnimationToEnd();
}

void GameWindowTest::clearAt(int stage)
{
    dealStage(stage);
    pressAllSafe();
    tickAnimationToEnd();
}
