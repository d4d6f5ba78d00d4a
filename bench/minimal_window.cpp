// The yardstick for start-up: a minimal Qt Widgets window with one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("ズモナッパ"));
    label.setWindowTitle(QStringLiteral("minimal"));
    label.show();
    return application.exec();
}
