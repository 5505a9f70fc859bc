/*
 * Checks the pull-down header and the self-loading footer of a scroll view, from the drag or
 * offset change that starts a load to the call that ends it. The fixture holds a 667-point view
 * over 2000 points of content in a window, and the controls' blocks count loads in refreshes.
 * Animations and the clock run on the shared main run loop, which tests advance by hand. Other
 * tests cover the stored time of the last update and how it is worded.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/refresh/RefreshAutoNormalFooter.h"
#include "platform/ui/refresh/RefreshNormalHeader.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Window.h"
#include "tests/support/DesktopZone.h"

namespace ui {
namespace {

class RefreshControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        scroll = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
        scroll->setContentSize(Size(375, 2000));
        window->addSubview(scroll);
    }
    void TearDown() override {
        // Taken out of the window before the loop is drained, so work still waiting runs with the
        // scroll view already detached.
        scroll->removeFromSuperview();
        core::RunLoop::main().runUntilIdle(5);
    }
    // A finger pulls the content down by `distance` points and lets go.
    void pullDown(double distance) {
        host::TestDriver::drag(*window, Point(187, 150), Point(187, 150 + distance), 10, 0.5);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> scroll;
    // Raised by the block given to a control, so it counts loads started and not loads finished.
    int refreshes = 0;
};

TEST_F(RefreshControlTest, HeaderSitsAboveTheContent) {
    auto header = RefreshComponent::create<RefreshNormalHeader>([this] { ++refreshes; });
    scroll->addSubview(header);
    header->layoutIfNeeded();
    // The negative y puts the header just above the content, out of sight at offset 0 until a pull
    // uncovers it.
    EXPECT_EQ(header->frame(), Rect(0, -RefreshHeader::kHeight, 375, RefreshHeader::kHeight));
    EXPECT_EQ(header->stateLabel().text(), "下拉可以刷新");
    EXPECT_EQ(header->lastUpdatedTimeLabel().text(), "最后更新：无记录");
}

TEST_F(RefreshControlTest, AShortPullDoesNotRefresh) {
    auto header = RefreshComponent::create<RefreshNormalHeader>([this] { ++refreshes; });
    scroll->addSubview(header);
    pullDown(40);
    // Leaves time for the content to spring back, so a late start would be caught too.
    core::RunLoop::main().advance(2.0);
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(RefreshControlTest, PullingPastTheHeaderRefreshesAndEndingGivesTheSpaceBack) {
    auto header = RefreshComponent::create<RefreshNormalHeader>([this] { ++refreshes; });
    scroll->addSubview(header);
    pullDown(250);
    EXPECT_EQ(header->state(), RefreshState::Refreshing);
    EXPECT_EQ(header->stateLabel().text(), "正在刷新数据中...");
    EXPECT_TRUE(header->loadingView().isAnimating());
    EXPECT_EQ(refreshes, 0) << "the block waits until the header has settled";
    // The state changes on release but the block runs after the fast animation; the extra 0.01
    // steps past its end.
    core::RunLoop::main().advance(RefreshHeader::kFastAnimationDuration + 0.01);
    EXPECT_EQ(refreshes, 1);
    core::RunLoop::main().advance(2.0);
    // While loading, the top inset grows by the header's height and the content rests that much
    // lower, which keeps the header visible.
    EXPECT_DOUBLE_EQ(scroll->contentInset().top, RefreshHeader::kHeight);
    EXPECT_NEAR(scroll->contentOffset().y, -RefreshHeader::kHeight, 0.5);

    core::RunLoop::main().setEpochSeconds(1765500000);  // 2025-12-12 08:40 in China
    header->endRefreshing();
    core::RunLoop::main().advance(2.0);
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_DOUBLE_EQ(scroll->contentInset().top, 0.0);
    EXPECT_NEAR(scroll->contentOffset().y, 0.0, 0.5);
    ASSERT_TRUE(header->lastUpdatedTime().has_value());
    // rfind with position 0 tests for a prefix. The hour after it is left out because it depends
    // on the default time zone, which this test does not set.
    EXPECT_EQ(header->lastUpdatedTimeLabel().text().rfind("最后更新：今天", 0), 0u)
        << header->lastUpdatedTimeLabel().text();
}

// The last update is told in the default zone, not the desktop's: with China's as the default on a New York
// desktop, an update of 23:00 in China is yesterday's once China's day has turned, though New York's has not.
TEST(RefreshStateHeaderText, TellsTheLastUpdateInTheDefaultZone) {
    testsupport::DesktopZone desktop("America/New_York");
    // The default zone is shared by the whole process, so it is cleared again at the end for the
    // tests that follow.
    core::TimeZone::setDefault(core::TimeZone::gmt8());
    const double now = 1765818000;  // 2025-12-16 01:00 in China, 2025-12-15 12:00 in New York
    core::RunLoop::main().setEpochSeconds(now);
    struct Case {
        double at;
        const char* text;
    };
    // The three forms: the same day gives 今天 and the time, an earlier day of the same year gives
    // month and day, and another year gives the full date. The middle case tells the zones apart,
    // as two hours before noon would still be today in New York.
    const Case cases[] = {
        {now - 1800, "最后更新：今天 00:30"},
        {now - 7200, "最后更新：12-15 23:00"},
        {now - 400 * 86400, "最后更新：2024-11-11 01:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(RefreshStateHeader::lastUpdatedText(c.at), c.text) << c.at;
    core::TimeZone::setDefault(std::nullopt);
}

TEST_F(RefreshControlTest, HeadersOfOneTimeKeyShareTheirLastUpdateAndOthersKeepTheirOwn) {
    const std::string key = "RefreshControlTestTime";
    // Stored defaults outlast a test, so the key is removed both before the first check and at the
    // end.
    core::UserDefaults::standard().remove(key);
    auto refreshed = RefreshComponent::create<RefreshNormalHeader>([] {});
    auto sameKey = RefreshComponent::create<RefreshNormalHeader>([] {});
    auto ownTime = RefreshComponent::create<RefreshNormalHeader>([] {});
    refreshed->setLastUpdatedTimeKey(key);
    sameKey->setLastUpdatedTimeKey(key);
    EXPECT_FALSE(sameKey->lastUpdatedTime().has_value());
    scroll->addSubview(refreshed);
    core::RunLoop::main().setEpochSeconds(1765500000);
    refreshed->beginRefreshing();
    core::RunLoop::main().advance(1.0);
    refreshed->endRefreshing();
    core::RunLoop::main().advance(1.0);
    // The time kept is that of the end: the load began at 1765500000 and ended one second later.
    // This header took no part in the refresh and had already answered that it had no time, so it
    // must look the shared value up afresh.
    EXPECT_EQ(sameKey->lastUpdatedTime(), std::optional<double>(1765500001));
    EXPECT_EQ(core::UserDefaults::standard().doubleValue(key), 1765500001);
    EXPECT_FALSE(ownTime->lastUpdatedTime().has_value());
    core::UserDefaults::standard().remove(key);
}

TEST_F(RefreshControlTest, AutoFooterLoadsWhenItComesIntoViewAndStopsAtTheEnd) {
    auto footer = RefreshComponent::create<RefreshAutoNormalFooter>([this] { ++refreshes; });
    scroll->addSubview(footer);
    // The footer adds its height to the bottom inset, making room to scroll it into view below the
    // content.
    EXPECT_DOUBLE_EQ(scroll->contentInset().bottom, RefreshFooter::kHeight);
    EXPECT_DOUBLE_EQ(footer->frame().y(), 2000.0);

    // The footer is wholly visible once the offset reaches 2000 - 667 = 1333 plus its height; this
    // is one point short.
    scroll->setContentOffset(Point(0, 2000 - 667 + RefreshFooter::kHeight - 1));
    EXPECT_EQ(refreshes, 0) << "not yet wholly in view";
    scroll->setContentOffset(Point(0, 2000 - 667 + RefreshFooter::kHeight));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(footer->state(), RefreshState::Refreshing);
    scroll->setContentOffset(Point(0, 2000 - 667 + RefreshFooter::kHeight - 5));
    scroll->setContentOffset(Point(0, 2000 - 667 + RefreshFooter::kHeight));
    EXPECT_EQ(refreshes, 1) << "a load in progress is not started again";

    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->stateLabel().text(), "已经全部加载完毕");
    // Scrolls away and back, so the footer comes into view anew and still must not load.
    scroll->setContentOffset(Point(0, 0));
    scroll->setContentOffset(Point(0, 2000 - 667 + RefreshFooter::kHeight));
    EXPECT_EQ(refreshes, 1) << "no more data: no more loads";

    footer->resetNoMoreData();
    scroll->setContentSize(Size(375, 2500));  // the next page arrived
    // The footer follows the content's new end, which moves the loading point to 2500 - 667 = 1833
    // plus its height.
    EXPECT_DOUBLE_EQ(footer->frame().y(), 2500.0);
    scroll->setContentOffset(Point(0, 2500 - 667 + RefreshFooter::kHeight));
    EXPECT_EQ(refreshes, 2);
}

TEST_F(RefreshControlTest, TheFootersSpinnerSitsLeftOfTheLoadingTextWhileItLoads) {
    for (const bool titleHidden : {false, true}) {
        SCOPED_TRACE(titleHidden ? "loading text hidden" : "loading text shown");
        auto footer = RefreshComponent::create<RefreshAutoNormalFooter>([this] { ++refreshes; });
        footer->setRefreshingTitleHidden(titleHidden);
        scroll->addSubview(footer);
        footer->layoutIfNeeded();
        footer->beginRefreshing();
        // Laid out a second time because starting the load changes the text, and the spinner's
        // place depends on its width.
        footer->layoutIfNeeded();
        ASSERT_EQ(footer->state(), RefreshState::Refreshing);
        const double middle = footer->bounds().width() / 2;
        const double textWidth = footer->stateLabel().sizeThatFits(Size()).width;
        if (titleHidden) {
            EXPECT_DOUBLE_EQ(footer->loadingView().center().x, middle);
        } else {
            EXPECT_EQ(footer->stateLabel().text(), "正在加载更多的数据...");
            EXPECT_GT(textWidth, 0);
            // The text is centred, so its left edge is half its width before the middle, and the
            // spinner is a further inset to the left. With a middle of 187.5 and text 140 wide,
            // that is 117.5 less the inset.
            EXPECT_DOUBLE_EQ(footer->loadingView().center().x,
                             middle - textWidth / 2 - RefreshAutoNormalFooter::kLabelLeftInset);
        }
        // Removed so that the next round has the scroll view to itself.
        footer->removeFromSuperview();
    }
}

TEST_F(RefreshControlTest, OnAShortListAnUpwardDragLoadsMore) {
    scroll->setContentSize(Size(375, 300));
    auto footer = RefreshComponent::create<RefreshAutoNormalFooter>([this] { ++refreshes; });
    scroll->addSubview(footer);
    // With 300 points of content the footer starts on screen, so being visible cannot be what
    // triggers the load here.
    scroll->setContentOffset(Point(0, 30));
    EXPECT_EQ(refreshes, 0) << "scrolling alone does not load a list shorter than the screen";
    host::TestDriver::drag(*window, Point(187, 400), Point(187, 300), 10, 0.5);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshControlTest, ARemovedFooterGivesBackItsInset) {
    auto footer = RefreshComponent::create<RefreshAutoNormalFooter>([this] { ++refreshes; });
    scroll->addSubview(footer);
    footer->removeFromSuperview();
    EXPECT_DOUBLE_EQ(scroll->contentInset().bottom, 0.0);
    // Scrolls to the end of the content, where a footer still listening to the scroll view could
    // start a load.
    scroll->setContentOffset(Point(0, 2000 - 667));
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
}  // namespace ui
