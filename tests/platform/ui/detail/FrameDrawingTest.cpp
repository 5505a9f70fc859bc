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

TEST(FrameDrawing, AFrameKnownToBeClearIsNotClearedAgain) {
    auto view = std::make_shared<View>(Rect(0, 0, 40, 30));
    auto spot = std::make_shared<View>(Rect(5, 5, 10, 10));
    view->addSubview(spot);
    spot->setBackgroundColor(Color::red());
    const QRgb mark = qRgba(0, 0, 255, 255);
    struct Case {
        FrameState state;
        QRgb corner;  // where no view draws
    };
    for (const Case c : {Case{FrameState::Clear, mark}, Case{FrameState::Drawn, 0}}) {
        QImage frame(80, 60, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        frame.setPixel(70, 50, mark);  // stands for what the caller knows is not there
        drawFrame(*view, 2, frame, c.state);
        EXPECT_EQ(frame.pixel(70, 50), c.corner) << (c.state == FrameState::Clear ? "clear" : "drawn");
        EXPECT_EQ(frame.pixel(20, 20), qRgba(255, 0, 0, 255));
    }
    QImage wrongSize(10, 10, QImage::Format_ARGB32_Premultiplied);
    wrongSize.fill(mark);
    drawFrame(*view, 2, wrongSize, FrameState::Clear);
    EXPECT_EQ(wrongSize.size(), QSize(80, 60));
    EXPECT_EQ(wrongSize.pixel(70, 50), 0u) << "a frame made anew is cleared";
}

}  // namespace
}  // namespace ui::detail
