// The after-sale photo strip: where photos sit, and what a deletion reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Orders/ZOPAfterSalePickImageView.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/reading/ViewRoles.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Keeps each reported index together with the number of photos the strip held at that moment,
// which tells whether the report comes before or after the removal. The strip pointer must be set
// before the first deletion, since the callback reads through it.
struct Recorder : ZOPAfterSalePickImageViewDelegate {
    void pickImageViewDidDeleteImageAtIndex(std::int64_t index) override {
        indexes.push_back(index);
        countsAtReport.push_back(strip->images().size());
    }
    ZOPAfterSalePickImageView* strip = nullptr;
    std::vector<std::int64_t> indexes;
    std::vector<std::size_t> countsAtReport;
};

// Each call makes a separate image. Two calls with the same shade give equal pixels but not the
// same image, which the removal test relies on.
ui::Image photo(int shade) {
    return ui::Image::solid(ui::Color::rgb255(shade, 0, 0));
}

TEST(AfterSalePickImageView, AnEmptyStripPromptsAndKeepsItsCameraAtTheLeft) {
    // A height of 90 is passed on purpose to show that the strip replaces it and keeps position
    // and width.
    auto strip = std::make_shared<ZOPAfterSalePickImageView>(ui::Rect(20, 110, 335, 90));
    EXPECT_EQ(strip->frame(), ui::Rect(20, 110, 335, 60)) << "always 60 high";
    EXPECT_FALSE(strip->placeHolder().isHidden());
    EXPECT_EQ(strip->placeHolder().text(), "上传凭证，最多3张");
    EXPECT_EQ(strip->takePhotoBtn().frame(), ui::Rect(10, 10, 40, 40));
    EXPECT_EQ(strip->dashBgLayer()->lineDashPattern(), std::vector<double>{4});

    const ui::Image a = photo(10);
    strip->addNewImage(a);
    EXPECT_TRUE(strip->placeHolder().isHidden());
    // Removal goes by the image itself, not by an index, so the caller needs the one it added.
    strip->removeImage(a);
    EXPECT_FALSE(strip->placeHolder().isHidden()) << "the prompt is back with the last photo gone";
    EXPECT_TRUE(strip->imageViews().empty());
    EXPECT_TRUE(strip->deleteBtns().empty());
}

TEST(AfterSalePickImageView, PhotosRunLeftwardsFromTheRightEdgeAndADeletionIsReportedBeforeItHappens) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    auto strip = std::make_shared<ZOPAfterSalePickImageView>(ui::Rect(0, 100, 335, 60));
    // The strip must be in a window for the driver to tap its buttons.
    stage.window().addSubview(strip);
    Recorder recorder;
    recorder.strip = strip.get();
    strip->setDelegate(&recorder);
    const ui::Image a = photo(10), b = photo(20), c = photo(30);
    for (const auto& image : {a, b, c}) strip->addNewImage(image);
    ASSERT_EQ(strip->imageViews().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Photos are 40 wide and 60 apart, the first ending 10 from the right edge: x is 285, 225
        // and 165 in a strip 335 wide.
        EXPECT_EQ(strip->imageViews()[i]->frame(),
                  ui::Rect(335 - 50 - 60.0 * static_cast<double>(i), 10, 40, 40));
        // The 20 by 20 button starts 30 to the right of the photo's left edge and at y 0. For the
        // first photo its centre is (325, 10), where the photo's right edge and top meet.
        EXPECT_EQ(strip->deleteBtns()[i]->frame(),
                  ui::Rect(335 - 50 - 60.0 * static_cast<double>(i) + 30, 0, 20, 20))
            << "centred on the photo's top-right corner";
        // The tag holds the photo's index, so it has to follow whenever the photos move.
        EXPECT_EQ(strip->deleteBtns()[i]->tag(), static_cast<std::int64_t>(i));
    }

    ASSERT_TRUE(host::TestDriver::tap(*strip->deleteBtns()[1]));
    // The index is the place before the removal, so a delegate can drop its own entry at the same
    // position.
    EXPECT_EQ(recorder.indexes, std::vector<std::int64_t>{1});
    EXPECT_EQ(recorder.countsAtReport, std::vector<std::size_t>{3}) << "told before the strip changes";
    ASSERT_EQ(strip->images().size(), 2u);
    EXPECT_TRUE(strip->images()[1] == c);
    EXPECT_EQ(strip->imageViews()[1]->frame(), ui::Rect(335 - 110, 10, 40, 40)) << "c takes b's place";
    EXPECT_TRUE(strip->imageViews()[1]->image() == c);
    // The button that now serves c is renumbered from 2 to 1; with the old tag its next tap would
    // point past the end.
    EXPECT_EQ(strip->deleteBtns()[1]->tag(), 1);

    // A new image with the same shade as a is passed, and nothing may be removed.
    strip->removeImage(photo(10));
    EXPECT_EQ(strip->images().size(), 2u) << "an image of the same pixels is another image";
    // The recorder was declared after the strip and dies before it, so the strip must not be left
    // holding its address.
    strip->setDelegate(nullptr);
}

// A screen reader reaches each photo of the strip by its place among them, and its delete button by the
// photo it deletes; after a deletion the names follow the photos that are left.
TEST(AfterSalePickImageView, EachPhotoAndItsDeleteAreReadByThePhotosPlace) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    auto strip = std::make_shared<ZOPAfterSalePickImageView>(ui::Rect(0, 100, 335, 60));
    stage.window().addSubview(strip);
    for (int shade : {10, 20, 30}) strip->addNewImage(photo(shade));
    // The views are looked up anew on each call, because a deletion changes which photo stands at
    // an index. The lambda returns a value, so it has to use EXPECT rather than ASSERT.
    const auto names = [&] {
        std::vector<std::string> read;
        for (std::size_t i = 0; i < strip->images().size(); ++i) {
            const ui::View& shown = *strip->imageViews()[i];
            const ui::View& remove = *strip->deleteBtns()[i];
            EXPECT_TRUE(host::ViewRoles::isReadingStop(shown)) << i;
            EXPECT_TRUE(host::ViewRoles::isPressable(remove)) << i;
            read.push_back(host::ViewRoles::name(shown) + " / " + host::ViewRoles::name(remove));
        }
        return read;
    };
    EXPECT_EQ(names(),
              (std::vector<std::string>{"凭证 1，共 3 张 / 删除凭证 1", "凭证 2，共 3 张 / 删除凭证 2",
                                        "凭证 3，共 3 张 / 删除凭证 3"}));
    // Deleting the first photo changes both parts of the remaining names: the place moves down by
    // one and the total goes from 3 to 2.
    ASSERT_TRUE(host::TestDriver::tap(*strip->deleteBtns()[0]));
    EXPECT_EQ(names(),
              (std::vector<std::string>{"凭证 1，共 2 张 / 删除凭证 1", "凭证 2，共 2 张 / 删除凭证 2"}));
}

}  // namespace
