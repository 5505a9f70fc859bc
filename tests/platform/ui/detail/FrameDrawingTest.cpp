/*
 * Checks how a view tree is drawn into an image that the caller keeps between frames. The image's
 * memory is used again while its size fits the view at the given scale, and is replaced otherwise;
 * old pixels are wiped unless the caller says the frame is already clear. The last test draws
 * while pictures are still being decoded and compares the result with an ordinary drawing.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/ui/detail/FrameDrawing.h"
#include "platform/ui/detail/ImageData.h"
#include "platform/ui/detail/VisiblePictures.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/ImageView.h"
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
    // The address of the pixels tells whether the buffer was kept. constBits is used because it
    // never makes the image copy itself, which would change the address.
    const uchar* pixels = frame.constBits();
    // Moves the spot clear of its old place, so any red left there would differ from the fresh
    // snapshot below.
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
    // The mark shows whether clearing took place: it survives under Clear and becomes 0 under
    // Drawn.
    for (const Case c : {Case{FrameState::Clear, mark}, Case{FrameState::Drawn, 0}}) {
        QImage frame(80, 60, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        // At scale 2 the spot covers pixels 10 to 29 both ways, so (70, 50) is touched by clearing
        // alone, while (20, 20) lies within the spot.
        frame.setPixel(70, 50, mark);  // stands for what the caller knows is not there
        drawFrame(*view, 2, frame, c.state);
        EXPECT_EQ(frame.pixel(70, 50), c.corner) << (c.state == FrameState::Clear ? "clear" : "drawn");
        EXPECT_EQ(frame.pixel(20, 20), qRgba(255, 0, 0, 255));
    }
    QImage wrongSize(10, 10, QImage::Format_ARGB32_Premultiplied);
    wrongSize.fill(mark);
    // The caller's word covers only the frame it passed; one of the wrong size is replaced, so
    // Clear must not carry over to the new memory.
    drawFrame(*view, 2, wrongSize, FrameState::Clear);
    EXPECT_EQ(wrongSize.size(), QSize(80, 60));
    EXPECT_EQ(wrongSize.pixel(70, 50), 0u) << "a frame made anew is cleared";
}

TEST(FrameDrawing, PicturesBeingDecodedElsewhereAreDrawnAsThoughDecodedFirst) {
    // Two like windows of pictures not yet decoded: one drawn after decoding them, the other while other
    // threads decode them.
    const auto window = [] {
        auto root = std::make_shared<View>(Rect(0, 0, 120, 80));
        const Color colors[] = {Color::red(), Color::blue(), Color(0, 0.5, 0), Color(0.5, 0.5, 0.5)};
        for (int i = 0; i < 8; ++i) {
            // The round trip through PNG data is what leaves the picture undecoded; the solid
            // image used directly would not do.
            const Image picture = Image::fromData(Image::solid(colors[i % 4], {30, 40}, 2).pngData(), 2);
            auto view = std::make_shared<ImageView>(picture);
            // Four to a row by whole-number division: picture 5 lands at (30, 40).
            view->setFrame({(i % 4) * 30.0, (i / 4) * 40.0, 30, 40});
            root->addSubview(view);
        }
        return root;
    };
    auto first = window();
    QImage decodedFirst;
    drawFrame(*first, 2, decodedFirst);

    auto second = window();
    PicturesDecoding decoding = startDecodingVisiblePictures(*second);
    // Guards the test itself: with no decoding under way, the drawing below would not meet the
    // case meant here.
    ASSERT_TRUE(decoding.active());
    QImage drawnBeside;
    // Drawn between the start and finish() on purpose; finishing first would make this the same as
    // the other window.
    drawFrame(*second, 2, drawnBeside, FrameState::Drawn, PicturesInSight::BeingDecoded);
    decoding.finish();
    EXPECT_EQ(drawnBeside, decodedFirst);
    // Two frames that both lacked their pictures would also be equal, so one pixel inside the
    // first, red picture is checked by itself.
    EXPECT_EQ(drawnBeside.pixel(15, 15), qRgba(255, 0, 0, 255)) << "the pictures are drawn, not left out";
}

}  // namespace
}  // namespace ui::detail
