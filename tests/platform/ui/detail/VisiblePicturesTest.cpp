/*
 * Checks which pictures in a view tree get decoded before they are shown. The table test runs
 * twice, once decoding on the spot and once starting the work and waiting for it, and expects the
 * same pictures decoded both ways. A last test checks that a tree with no picture in sight gives
 * no work to wait for.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/detail/ImageData.h"
#include "platform/ui/detail/VisiblePictures.h"
#include "platform/ui/views/ImageView.h"

namespace ui::detail {
namespace {

// Decoding now, and decoding begun now and waited for.
class VisiblePictures : public testing::TestWithParam<bool> {
  protected:
    static void decode(View& root) {
        if (GetParam()) {
            PicturesDecoding decoding = startDecodingVisiblePictures(root);
            // Holds only for a tree with something to decode, so the table needs at least one
            // visible picture. A failed assertion leaves just this helper, not the test that
            // called it.
            ASSERT_TRUE(decoding.active());
            decoding.finish();
            EXPECT_FALSE(decoding.active());
        } else {
            decodeVisiblePictures(root);
        }
    }
};

TEST_P(VisiblePictures, ThePicturesShownWithinReachAreDecodedAndNoOthers) {
    struct Case {
        const char* where;
        Rect frame;  // in a 50 x 50 clipping box at (0, 0) of a 100 x 100 window
        bool hidden;
        bool decoded;
    };
    // The second frame runs from (40, 40) to (70, 60), so only its 10 x 10 corner shows in the
    // box, and that is enough. The fourth lies inside the window but starts at x 60, past the
    // box's edge at 50.
    const Case cases[] = {
        {"in the box", {10, 10, 30, 20}, false, true},
        {"partly in the box", {40, 40, 30, 20}, false, true},
        {"in the box, hidden", {5, 5, 10, 10}, true, false},
        {"in the window, outside its clipping box", {60, 10, 30, 20}, false, false},
        {"beyond the window", {130, 10, 30, 20}, false, false},
    };
    auto window = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto box = std::make_shared<View>(Rect(0, 0, 50, 50));
    box->setClipsToBounds(true);
    window->addSubview(box);
    std::vector<Image> pictures;
    for (const Case& c : cases) {
        // Each case has its own picture, made from PNG bytes so that it starts out undecoded. The
        // copy kept here shares its data with the view's, which is how the checks below see the
        // result.
        pictures.push_back(Image::fromData(Image::solid(Color::red(), {30, 20}, 2).pngData(), 2));
        auto view = std::make_shared<ImageView>(pictures.back());
        view->setFrame(c.frame);
        view->setHidden(c.hidden);
        box->addSubview(view);
    }
    decode(*window);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(pictures[i].data()->pixels->isDecoded(), cases[i].decoded) << cases[i].where;
    }
    // Read after the loop, so that reading a pixel cannot affect the decoded checks.
    EXPECT_EQ(pictures[0].pixel(3, 3).argb(), Color::red().argb());
}

INSTANTIATE_TEST_SUITE_P(NowOrBegun, VisiblePictures, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Begun" : "Now";
                         });

TEST(VisiblePicturesBegun, NothingInSightToDecodeGivesNoWork) {
    auto window = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto view =
        std::make_shared<ImageView>(Image::fromData(Image::solid(Color::red(), {30, 20}, 2).pngData(), 2));
    view->setFrame({200, 0, 30, 20});
    window->addSubview(view);
    EXPECT_FALSE(startDecodingVisiblePictures(*window).active());
}

}  // namespace
}  // namespace ui::detail
