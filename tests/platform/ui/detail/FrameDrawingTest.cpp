#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/ui/detail/FrameDrawing.h"
#include "platform/ui/detail/ImageData.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/View.h"

namespace ui::detail {
namespace {

TEST(FrameDrawing, AFrameOfTheRightSizeIsKeptAndDrawnAnewWholly) {
    auto view = std::make_shared<View>(Rect(0, 0, 40, 30));
    auto spot = std::make_shared<View>(Rect(5, 5, 10, 10));
    view->addSubview(spot);
    spot->setBackgroundColor(Color::red());
    QImage frame;
    drawFrame(*view, 2, frame);
    ASSERT_EQ(frame.size(), QSize(80, 60));
    const uchar* pixels = frame.constBits();
    spot->setFrame({20, 10, 10, 10});
    drawFrame(*view, 2, frame);
    EXPECT_EQ(frame.constBits(), pixels) << "the same frame, drawn again";
    EXPECT_EQ(frame, Renderer::snapshot(*view, 2).data()->image()) << "nothing left of the last drawing";
    view->setFrame({0, 0, 50, 30});
    drawFrame(*view, 2, frame);
    EXPECT_EQ(frame.size(), QSize(100, 60)) << "a frame of another size made anew";
}

}  // namespace
}  // namespace ui::detail
