/*
 * Tests a scroll view's pull-down header and load-more footer, first each one alone and then both
 * in a small paging model. The layout tests tie the header's picture to the screen width, and the
 * footer's spinner and picture to its refresh state. In the paging test the controls' blocks
 * record which page they want, and the test answers by hand, which ends the refresh and resizes
 * the content. The main run loop is shared between tests, so it is drained around each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

class ZOPRefreshControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 375, 667));
        scroll->setContentSize(ui::Size(375, 2000));
    }
    void TearDown() override {
        // The screen size is a global override that the narrow-screen test sets. Undoing it here
        // rather than in that test also covers an ASSERT that returns early.
        ui::Screen::setSizeForTesting(std::nullopt);
        core::RunLoop::main().runUntilIdle(5);
    }
    std::shared_ptr<ui::ScrollView> scroll;
};

TEST_F(ZOPRefreshControlsTest, HousePictureFillsTheScreenWidthAboveTheHeaderBottom) {
    // The shipped picture is 375 x 150 points.
    auto header = ZOPRefreshHeader::headerWithRefreshingBlock([] {});
    scroll->addSubview(header);
    EXPECT_EQ(header->headImage(), nullptr) << "made on the first layout";
    header->layoutIfNeeded();
    ASSERT_TRUE(header->headImage());
    const ui::Rect picture = header->headImage()->frame();
    EXPECT_EQ(picture.size, ui::Size(375, 150));
    EXPECT_DOUBLE_EQ(picture.maxY(), header->frame().height() - 1);
    EXPECT_EQ(header->subviews().front(), header->headImage()) << "behind the labels";
    EXPECT_EQ(header->stateLabel().font(), ui::Font::system(13));
    EXPECT_EQ(header->lastUpdatedTimeLabel().font(), ui::Font::system(13));
    auto first = header->headImage();
    // A second layout pass has to reuse the picture view, otherwise each pass would stack another
    // one behind the labels.
    header->setNeedsLayout();
    header->layoutIfNeeded();
    EXPECT_EQ(header->headImage(), first);
}

TEST_F(ZOPRefreshControlsTest, HousePictureOnANarrowScreen) {
    // The height scales with the width: 200 * 320 / 640 = 100, and 150 * 320 / 375 = 128. For 300
    // x 100 it is 106.67, which becomes 107. An empty size must give height 0 instead of dividing
    // by its zero width.
    EXPECT_EQ(ZOPRefreshHeader::pictureSize(ui::Size(640, 200), 320), ui::Size(320, 100));
    EXPECT_EQ(ZOPRefreshHeader::pictureSize(ui::Size(375, 150), 320), ui::Size(320, 128));
    EXPECT_EQ(ZOPRefreshHeader::pictureSize(ui::Size(300, 100), 320), ui::Size(320, 107)) << "rounded up";
    EXPECT_EQ(ZOPRefreshHeader::pictureSize(ui::Size(), 320), ui::Size(320, 0)) << "a missing picture";
    // The override comes before the header is made and laid out, so that the picture is sized for
    // 320 points and not for the default screen.
    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    auto header = ZOPRefreshHeader::headerWithRefreshingBlock([] {});
    scroll->setFrame(ui::Rect(0, 0, 320, 568));
    scroll->addSubview(header);
    header->layoutIfNeeded();
    ASSERT_TRUE(header->headImage());
    EXPECT_EQ(header->headImage()->frame().size, ui::Size(320, 128));
    EXPECT_DOUBLE_EQ(header->headImage()->frame().maxY(), header->frame().height() - 1);
}

TEST_F(ZOPRefreshControlsTest, FooterIsSixtyHighAndShowsNoText) {
    auto footer = ZOPRefershFooter::footerWithRefreshingBlock([] {});
    EXPECT_DOUBLE_EQ(footer->frame().height(), 60.0);
    ASSERT_NE(footer->indicatorView(), nullptr) << "the spinner is caught when it is added";
    // Half of 375 is 187.5, which the rounding setter turns into 188. The refreshing test expects
    // the plain 187.5 for the same spinner, so the two values are not interchangeable.
    EXPECT_DOUBLE_EQ(footer->indicatorView()->center().x, 188.0) << "centred through the rounding setter";
    scroll->addSubview(footer);
    EXPECT_DOUBLE_EQ(scroll->contentInset().bottom, 60.0);
    footer->layoutIfNeeded();
    EXPECT_TRUE(footer->stateLabel().isHidden());
    EXPECT_TRUE(footer->indicatorView()->isHidden());
    ASSERT_TRUE(footer->nomoreDataImage());
    EXPECT_TRUE(footer->nomoreDataImage()->isHidden());
    EXPECT_DOUBLE_EQ(footer->nomoreDataImage()->center().x, 188.0);
}

TEST_F(ZOPRefreshControlsTest, FooterStatesShowSpinnerOrPicture) {
    auto footer = ZOPRefershFooter::footerWithRefreshingBlock([] {});
    scroll->addSubview(footer);
    footer->layoutIfNeeded();
    footer->beginRefreshing();
    EXPECT_FALSE(footer->indicatorView()->isHidden());
    EXPECT_EQ(footer->indicatorView()->center(), ui::Point(187.5, 30));
    EXPECT_TRUE(footer->nomoreDataImage()->isHidden());

    footer->endRefreshingWithNoMoreData();
    EXPECT_TRUE(footer->indicatorView()->isHidden());
    EXPECT_FALSE(footer->nomoreDataImage()->isHidden());

    footer->resetNoMoreData();
    EXPECT_TRUE(footer->nomoreDataImage()->isHidden());

    // The flag decides whether the picture is shown, not which state is entered: true still
    // reaches NoMoreData but leaves the picture hidden, while false shows it.
    footer->zop_endRefreshingWithNoMoreData(true);
    EXPECT_EQ(footer->state(), ui::RefreshState::NoMoreData);
    EXPECT_TRUE(footer->nomoreDataImage()->isHidden());
    EXPECT_TRUE(footer->indicatorView()->isHidden());
    footer->resetNoMoreData();
    footer->zop_endRefreshingWithNoMoreData(false);
    EXPECT_FALSE(footer->nomoreDataImage()->isHidden());
}

// A list screen's paging with the two controls: page 0 from the header, later pages from the footer, 10 rows
// a page, fewer than 10 ends the list.
class PagedList {
  public:
    // Both blocks capture this, so the object has to stay where it was built and outlive any
    // refresh that can still fire. The footer's block reads page when it runs, not when it is
    // made.
    explicit PagedList(ui::ScrollView& scroll) : scroll_(scroll) {
        header = ZOPRefreshHeader::headerWithRefreshingBlock([this] { requested.push_back(0); });
        footer = ZOPRefershFooter::footerWithRefreshingBlock([this] { requested.push_back(page); });
        scroll.addSubview(header);
        scroll.addSubview(footer);
    }
    // Plays the server's reply. Page 0 starts the list over, while a later page adds to it. For
    // example, answer(0, 10) sets page to 1 and the content height to 800, and answer(1, 0) keeps
    // the 10 rows and closes paging.
    void answer(int loadedPage, int count) {
        if (loadedPage == 0) {
            // Reopens a footer closed by an earlier short page. It has to come before the count
            // check below, which may close it again when the first page is itself short.
            footer->resetNoMoreData();
            rows = 0;
            header->endRefreshing();
        } else {
            footer->endRefreshing();
        }
        page = loadedPage + 1;
        rows += count;
        scroll_.setContentSize(ui::Size(375, 80.0 * rows));
        if (count < 10) footer->endRefreshingWithNoMoreData();
    }
    void scrollToEnd() {
        // Going to the top first makes the next call a real change of offset, even if the list is
        // already at its end. With 800 points of content, an inset of 60 and 667 points in view,
        // the end is at 193.
        scroll_.setContentOffset(ui::Point(0, 0));
        scroll_.setContentOffset(ui::Point(
            0, scroll_.contentSize().height + scroll_.contentInset().bottom - scroll_.bounds().height()));
    }

    ui::ScrollView& scroll_;
    std::shared_ptr<ZOPRefreshHeader> header;
    std::shared_ptr<ZOPRefershFooter> footer;
    std::vector<int> requested;
    int page = 0;
    int rows = 0;
};

TEST_F(ZOPRefreshControlsTest, PagingEndsOnAShortPageAndReopensOnReload) {
    PagedList list(*scroll);
    list.header->beginRefreshing();
    core::RunLoop::main().advance(1.0);
    ASSERT_EQ(list.requested, std::vector<int>({0}));
    list.answer(0, 10);
    list.scrollToEnd();
    ASSERT_EQ(list.requested, std::vector<int>({0, 1})) << "a full page leaves paging open";
    list.answer(1, 0);
    EXPECT_EQ(list.footer->state(), ui::RefreshState::NoMoreData);
    EXPECT_FALSE(list.footer->nomoreDataImage()->isHidden());
    list.scrollToEnd();
    EXPECT_EQ(list.requested.size(), 2u);

    // Reloading sets page back to 1, so the scroll after it asks for page 1 again and not for page
    // 2.
    list.header->beginRefreshing();
    core::RunLoop::main().advance(1.0);
    list.answer(0, 10);
    EXPECT_TRUE(list.footer->nomoreDataImage()->isHidden());
    list.scrollToEnd();
    EXPECT_EQ(list.requested, std::vector<int>({0, 1, 0, 1}));
}

}  // namespace
