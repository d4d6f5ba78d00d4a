#include <QApplication>
#include <gtest/gtest.h>

namespace {

void setUnlessGiven(const char* name, const QByteArray& value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

}  // namespace

// Window-level tests need a QApplication; they run on the offscreen platform
// and never reach for a real sound device (tests that listen to the mix set
// SDL's disk driver themselves).
int main(int argc, char** argv)
{
    setUnlessGiven("QT_QPA_PLATFORM", "offscreen");
    setUnlessGiven("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
