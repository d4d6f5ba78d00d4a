#include "FormCanvas.h"
#include "TextLabel.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

// Everything a control paints, found by painting it alone, unclipped, on black.
QRect inkOf(const GraphicControl& control, const QSize& canvasSize)
{
    QImage image(canvasSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    control.paint(painter);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Collects the areas a widget repaints.
class RepaintRecorder : public QObject {
public:
    explicit RepaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    QRegion repainted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            repainted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace

// As the main window has its big numbers: wrapped labels narrower than their
// one word, in a bold that the face lacks and the label smears itself.
TEST(TextLabelTest, NewCaptionRepaintsAllTheOldTextAndShowsAllTheNew)
{
    FormCanvas canvas(Qt::black);
    canvas.resize(120, 90);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(64);
    font.setBold(true);
    TextLabel label(canvas, {8, 8, 33, 64}, QStringLiteral("9"), font, Qt::white, true);
    const QRect oldInk = inkOf(label, canvas.size());
    ASSERT_GT(oldInk.right(), label.bounds().right()) << "the text is wider than the label";
    canvas.show();
    QCoreApplication::processEvents();

    RepaintRecorder recorder(canvas);
    label.setCaption(QStringLiteral("1"));
    QCoreApplication::processEvents();
    EXPECT_TRUE((QRegion(oldInk) - recorder.repainted).isEmpty()) << "no trace of the 9 is left on screen";
    EXPECT_TRUE(label.paintedArea().contains(inkOf(label, canvas.size()))) << "the 1 is not cut";
}
