#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/ui/detail/FrameDrawing.h"
#include "platform/ui/views/View.h"

namespace ui::detail {
namespace {

// A view that counts the times it is asked to draw itself.
class CountingView : public View {
  public:
    using View::View;
    int drawn = 0;
    void drawRect(GraphicsContext&, const Rect&) override { ++drawn; }
};

// A view's own drawing is left out where it could leave no pixel: wholly off the frame or outside a
// clipping superview, beyond a glyph's edge. Its subviews are still drawn where they can show.
TEST(LayerPainter, AViewIsAskedToDrawOnlyWhereItCanLeaveAPixel) {
    struct Case {
        const char* what;
        Rect clipper;  // a superview that clips, in the 40 x 30 window
        Rect frame;    // the view's, in the clipper
        bool drawn;
    };
    const Rect whole(0, 0, 40, 30);
    const Case cases[] = {
        {"in the window", whole, {5, 5, 10, 10}, true},
        {"partly in the window", whole, {35, 25, 10, 10}, true},
        {"below the window", whole, {0, 60, 40, 30}, false},
        {"left of the window", whole, {-30, 0, 20, 30}, false},
        {"just past the window's edge", whole, {42, 0, 10, 10}, true},
        {"outside the clipping superview", {0, 0, 10, 10}, {0, 20, 10, 5}, false},
        {"in the clipping superview", {0, 0, 10, 10}, {2, 2, 5, 5}, true},
    };
    for (const Case& c : cases) {
        auto window = std::make_shared<View>(whole);
        auto clipper = std::make_shared<View>(c.clipper);
        clipper->setClipsToBounds(true);
        window->addSubview(clipper);
        auto view = std::make_shared<CountingView>(c.frame);
        clipper->addSubview(view);
        QImage frame;
        drawFrame(*window, 2, frame);
        EXPECT_EQ(view->drawn, c.drawn ? 1 : 0) << c.what;
    }
}

TEST(LayerPainter, TheSubviewsOfAViewOffTheFrameAreDrawnUnlessItClipsThem) {
    for (const bool clips : {false, true}) {
        auto window = std::make_shared<View>(Rect(0, 0, 40, 30));
        auto away = std::make_shared<CountingView>(Rect(0, 100, 40, 30));
        away->setClipsToBounds(clips);
        window->addSubview(away);
        auto back = std::make_shared<CountingView>(Rect(5, -95, 10, 10));  // in the window
        back->setBackgroundColor(Color::red());
        away->addSubview(back);
        QImage frame;
        drawFrame(*window, 2, frame);
        EXPECT_EQ(away->drawn, 0) << (clips ? "clipping" : "not clipping");
        EXPECT_EQ(back->drawn, clips ? 0 : 1) << (clips ? "clipping" : "not clipping");
        EXPECT_EQ(frame.pixel(20, 20), clips ? 0u : qRgba(255, 0, 0, 255))
            << (clips ? "clipping" : "not clipping");
    }
}

}  // namespace
}  // namespace ui::detail
