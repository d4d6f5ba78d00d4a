// The sound module's load starts at the player's first input of any kind,
// given to the real window as the keyboard and the mouse give it.
#include "ColouredButton.h"
#include "GameWindowTest.h"
#include "KeyPresses.h"
#include "MixCapture.h"
#include "audio/AudioModule.h"

#include <QApplication>
#include <QWidget>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto kLoadBound = 5s;
// Long enough for a load started by anything else to be in.
constexpr int kQuietMilliseconds = 300;

struct FirstInputCase {
    const char* name;
    void (*give)(GameWindow& window);
    bool pressesButton1;  // a key the board's buttons take as their shortcut
};

class FirstInput : public testing::WithParamInterface<FirstInputCase>, public GameWindowTest {};

TEST_P(FirstInput, StartsTheModuleLoad)
{
    GameWindow& window = startGame();
    window.widget().activateWindow();  // as a window manager does with a new window
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window.widget(); }));
    AudioModule module(QStringLiteral(ZUMONAPPA_AUDIO_MODULE_PATH), QStringLiteral(ZUMONAPPA_SYNTH_MODULE_PATH));
    module.loadInBackgroundWhenWanted();
    QTest::qWait(kQuietMilliseconds);
    ASSERT_EQ(module.loaded(), nullptr) << "the module loaded before any input";

    GetParam().give(window);

    EXPECT_EQ(window.board().pressCount(), GetParam().pressesButton1 ? 1 : 0);
    EXPECT_TRUE(waitUntil([&] { return module.loaded() != nullptr; }, kLoadBound))
        << module.errorString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, FirstInput, testing::Values(
    FirstInputCase{"digitKey", [](GameWindow&) { pressKey(Qt::Key_1); }, true},
    FirstInputCase{"keypadDigit", [](GameWindow&) { pressKey(Qt::Key_1, Qt::KeypadModifier); }, true},
    FirstInputCase{"keyOfNoShortcut", [](GameWindow&) { pressKey(Qt::Key_A); }, false},
    FirstInputCase{"click", [](GameWindow& window) { QTest::mouseClick(window.numberButton(0), Qt::LeftButton); },
                   true}),
    [](const testing::TestParamInfo<FirstInputCase>& info) { return info.param.name; });

}  // namespace
