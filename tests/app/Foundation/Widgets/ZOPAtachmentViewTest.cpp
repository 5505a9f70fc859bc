/*
 * Checks a grid of picture thumbnails, three to a row, that sets its own height from the number of
 * pictures and keeps unused thumbnails in a pool. The fixture fills the image cache through
 * CachedPictures before handing the addresses to the view, so setImages finds the pictures without
 * a network. The tests then read frames, pixels and the pool. The screen width decides the
 * thumbnail size, so the test that overrides it relies on TearDown to put it back.
 */
#include "app/Foundation/Widgets/ZOPAtachmentView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/net/ImageCache.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Screen.h"

namespace {

// Picture addresses whose pictures (plain colours) already sit in the image cache, so no download is made;
// they leave the cache with this object.
class CachedPictures {
  public:
    ~CachedPictures() {
        // The cache is shared by the whole process, so entries left here would be found by later
        // tests.
        for (const auto& url : urls_) net::ImageCache::shared().remove(url);
    }
    std::vector<std::string> make(std::size_t count) {
        static const ui::Color colors[] = {ui::Color::rgb255(240, 160, 120), ui::Color::rgb255(120, 180, 220),
                                           ui::Color::rgb255(150, 200, 130), ui::Color::rgb255(230, 200, 90)};
        std::vector<std::string> urls;
        for (std::size_t i = 0; i < count; ++i) {
            // The .invalid ending is reserved and belongs to no real host, so even a lookup that
            // missed the cache could fetch nothing.
            const std::string url = "https://img.example.invalid/notice/" + std::to_string(i) + ".png";
            // The four colours repeat, so picture 4 looks like picture 0 while neighbouring
            // pictures differ. A test that tells pictures apart by colour has to choose indexes
            // with this in mind.
            net::ImageCache::shared().store(url, ui::Image::solid(colors[i % 4], {60, 60}, 1).pngData(),
                                            false);
            urls_.push_back(url);
            urls.push_back(url);
        }
        return urls;
    }

  private:
    std::vector<std::string> urls_;
};

class ZOPAtachmentViewTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The override is static and would otherwise outlast the test, giving later views another
        // thumbnail size.
        ui::Screen::setSizeForTesting(std::nullopt);
        // Pending work is finished here, before the fixture's destructor takes the cached pictures
        // away.
        core::RunLoop::main().runUntilIdle(5);
    }
    std::vector<std::string> pictures(std::size_t count) { return cached_.make(count); }

    CachedPictures cached_;
};

TEST_F(ZOPAtachmentViewTest, HeightsFollowTheScreenWidth) {
    struct Case {
        double screenWidth;
        double side;
        std::vector<double> heights;  // for 0, 1, 2 ... pictures
    };
    // A height is the rows begun times the side, plus 5 points for each full row, even when
    // nothing follows it. At side 74, three pictures give 74 + 5 = 79, four give 148 + 5 = 153,
    // and six give 148 + 10 = 158.
    const Case cases[] = {
        {320, 74, {0, 74, 74, 79, 153, 153, 158, 232}},
        {375, 92, {0, 92, 92, 97, 189, 189, 194, 286, 286, 291}},
    };
    for (const Case& c : cases) {
        ui::Screen::setSizeForTesting(ui::Size(c.screenWidth, 568));
        EXPECT_EQ(ZOPAtachmentView::thumbnailSide(), c.side) << c.screenWidth;
        for (std::size_t n = 0; n < c.heights.size(); ++n) {
            EXPECT_EQ(ZOPAtachmentView::RQCellHeightWithModel(std::vector<std::string>(n, "x")), c.heights[n])
                << c.screenWidth << " points, " << n << " pictures";
        }
    }
}

TEST_F(ZOPAtachmentViewTest, FourPicturesOnAStandardScreen) {
    // The width of 286 holds exactly three thumbnails and two gaps, 3 x 92 + 2 x 5. The height of
    // 10 is there to be replaced; origin and width must survive.
    auto view = std::make_shared<ZOPAtachmentView>(ui::Rect(80, 40, 286, 10));
    EXPECT_EQ(view->backgroundColor(), ui::Color::white());
    view->setImages(pictures(4));
    EXPECT_EQ(ZOPAtachmentView::thumbnailSide(), 92);
    EXPECT_EQ(view->frame(), ui::Rect(80, 40, 286, 189));
    ASSERT_EQ(view->imageViews().size(), 4u);
    // Steps are 92 + 5 = 97 points, and the fourth picture wraps to the start of the second row.
    const ui::Point origins[] = {{0, 0}, {97, 0}, {194, 0}, {0, 97}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& thumbnail = *view->imageViews()[i];
        EXPECT_EQ(thumbnail.frame(), ui::Rect(origins[i], ui::Size(92, 92))) << i;
        EXPECT_EQ(thumbnail.superview(), view.get());
        EXPECT_EQ(thumbnail.contentMode(), ui::ContentMode::ScaleAspectFill);
        EXPECT_TRUE(thumbnail.clipsToBounds());
        EXPECT_EQ(thumbnail.image().pixelWidth(), 60) << "the cached picture, not the placeholder";
    }
    EXPECT_EQ(view->imageViews()[1]->image().pixel(5, 5).argb(), ui::Color::rgb255(120, 180, 220).argb());
}

TEST_F(ZOPAtachmentViewTest, PlaceholderUntilThePictureComes) {
    auto view = std::make_shared<ZOPAtachmentView>(ui::Rect(0, 0, 286, 0));
    view->setImages({"not a picture address"});
    ASSERT_EQ(view->imageViews().size(), 1u);
    const ui::Image placeholder = ui::Image::named(ZOPAtachmentView::kPlaceholderImage);
    // Two empty images could compare equal, so without this check a missing placeholder file might
    // let the test pass.
    ASSERT_FALSE(placeholder.isEmpty());
    EXPECT_EQ(view->imageViews()[0]->image(), placeholder);
    core::RunLoop::main().runUntilIdle(5);
    // Looked at again once the loop is idle, because a failed load must not clear the placeholder.
    EXPECT_EQ(view->imageViews()[0]->image(), placeholder);
}

TEST_F(ZOPAtachmentViewTest, ThumbnailsAreReusedBetweenNotices) {
    auto view = std::make_shared<ZOPAtachmentView>(ui::Rect(0, 0, 286, 0));
    const auto urls = pictures(5);
    view->setImages(urls);
    // A copy of the first five thumbnails; it stays as it is while the view's own list changes,
    // and later lists are compared with it.
    const auto first = view->imageViews();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_TRUE(view->cachedImageViews().empty());

    view->setImages({urls[3], urls[4]});
    ASSERT_EQ(view->imageViews().size(), 2u);
    // Thumbnails leave the pool in the order they entered it, so the first two shown before are
    // the first two shown again, and three remain.
    EXPECT_EQ(view->imageViews()[0], first[0]) << "taken from the pool, not created";
    EXPECT_EQ(view->imageViews()[1], first[1]);
    EXPECT_EQ(view->imageViews()[1]->frame().origin, ui::Point(97, 0));
    // This thumbnail showed picture 0 before and now has picture 3, whose colour differs, so a
    // picture left over from the earlier notice would be noticed.
    EXPECT_EQ(view->imageViews()[0]->image().pixel(5, 5).argb(), ui::Color::rgb255(230, 200, 90).argb())
        << "the new picture";
    ASSERT_EQ(view->cachedImageViews().size(), 3u);
    for (const auto& pooled : view->cachedImageViews()) {
        EXPECT_EQ(pooled->superview(), nullptr);
        EXPECT_NE(std::find(first.begin(), first.end(), pooled), first.end());
    }
    EXPECT_EQ(view->subviews().size(), 2u);
    EXPECT_EQ(view->frame().size.height, 92);

    view->setImages({});
    EXPECT_TRUE(view->imageViews().empty());
    EXPECT_EQ(view->cachedImageViews().size(), 5u);
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_EQ(view->frame().size.height, 0);

    // Five are needed and five are pooled, so the pool must end empty with no new thumbnail made.
    view->setImages(urls);
    EXPECT_TRUE(view->cachedImageViews().empty());
    for (const auto& shown : view->imageViews()) {
        EXPECT_NE(std::find(first.begin(), first.end(), shown), first.end())
            << "no new thumbnail for five again";
    }
}

TEST_F(ZOPAtachmentViewTest, EmptyPoolMakesANewSquareThumbnail) {
    ZOPAtachmentView view;
    auto made = view.dequeueReusableImageView();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->frame(), ui::Rect(0, 0, 92, 92));
    // Added to the view first, so that the next check shows that saving a thumbnail also takes it
    // off its superview.
    view.addSubview(made);
    view.saveReusableImageView(made);
    EXPECT_EQ(made->superview(), nullptr);
    EXPECT_EQ(view.dequeueReusableImageView(), made);
    EXPECT_TRUE(view.cachedImageViews().empty());
}

TEST(Shots, AttachmentGrid) {
    CachedPictures cached;
    ui::View board(ui::Rect(0, 0, 375, 330));
    board.setBackgroundColor(ui::Color::white());
    auto loaded = std::make_shared<ZOPAtachmentView>(ui::Rect(77, 12, 286, 0));
    loaded->setImages(cached.make(4));
    board.addSubview(loaded);
    // Pictures that could not be had keep the placeholder.
    auto waiting = std::make_shared<ZOPAtachmentView>(ui::Rect(77, 0, 286, 0));
    waiting->setImages({"not a picture address", "nor this one"});
    // The y position needs the height setImages gave the first grid: 12 + 189 + 20 = 221. This
    // grid is 92 high and ends at 313, inside the board's 330.
    waiting->setFrame(ui::Rect(77, 12 + loaded->frame().size.height + 20, 286, waiting->frame().size.height));
    board.addSubview(waiting);
    board.layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(board, "attachment_grid"));
    // Runs while the cached pictures still exist; they are removed when the test returns.
    core::RunLoop::main().runUntilIdle(5);
}

}  // namespace
