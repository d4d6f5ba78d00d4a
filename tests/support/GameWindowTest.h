#pragma once

#include "FakeServices.h"
#include "GameWindow.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Drives the real main window offscreen, in a program folder of its own whose
// data folder holds the built media.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Empties the data folder and fills it with the built media again.
    void resetDataFolder() const;
    // The services a new window gets; the fakes unless a test hands in others.
    virtual PlatformServices windowServices();

    QString programFolder() const { return folder.path() + QLatin1Char('/'); }
    // Where the window finds the running program whenever it asks: in the
    // program folder, unless a test has moved it (runningProgram).
    std::function<QString()> runningProgramPath() const { return [this] { return runningProgram; }; }
    QString dataFile(const QString& name) const { return programFolder() + "data/" + name; }
    void writeDataFile(const QString& name, const QByteArray& bytes) const;
    void removeDataFile(const QString& name) const;

    GameWindow& createWindow();
    GameWindow& startGame();  // creates the window and runs the ticks up to the first board
    // Ticks of the start-and-loop timer, each followed by what it queued (the
    // start sequence).
    void tickStartAndLoopTimer(int ticks = 1);
    void press(int index);
    int tickAnimationToEnd();  // returns the number of ticks run
    std::vector<int> indices(bool hit) const;  // of the buttons that are (not) hits
    int firstIndex(bool hit) const;
    void pressAllSafe();
    void dealStage(int stage);  // deals this stage afresh
    // Deals this stage and plays it to a loss or a clear, animation and all.
    void loseAt(int stage);
    void clearAt(int stage);

    QTemporaryDir folder;
    QString runningProgram = programFolder() + QStringLiteral("zumonappa");
    FakeServices fakes;
    std::unique_ptr<GameWindow> form;
};
