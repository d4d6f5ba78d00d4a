#include "FormCanvas.h"
#include "GraphicControl.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Tells when it is destroyed.
class Probe : public GraphicControl {
public:
    Probe(FormCanvas& canvas, int& destroyed) : GraphicControl(canvas, {0, 0, 4, 4}), destroyed_(destroyed) {}
    ~Probe() override { ++destroyed_; }
    void paint(QPainter&) const override {}

private:
    int& destroyed_;
};

} // namespace

TEST(FormCanvasTest, ControlsGoWithTheirCanvas)
{
    int destroyed = 0;
    auto canvas = std::make_unique<FormCanvas>(Qt::black);
    new Probe(*canvas, destroyed);
    new Probe(*canvas, destroyed);
    delete new Probe(*canvas, destroyed);  // one that went before its canvas is not destroyed again
    EXPECT_EQ(destroyed, 1);
    canvas.reset();
    EXPECT_EQ(destroyed, 3);
}
