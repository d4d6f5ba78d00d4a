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
// and never reach the machine's sound server (tests that listen at a server
// start one of their own).
int main(int argc, char** argv)
{
    setUnlessGiven("QT_QPA_PLATFORM", "offscreen");
    setUnlessGiven("PULSE_SERVER", "unix:/nonexistent/zumonappa-tests/native");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
