/*
 * Tests what screens, cells and banners inherit from the shared base classes. Small subclasses
 * stand for real screens, since the look and the page timing should come from the base alone.
 * Showing, covering and uncovering a screen on a stage writes records to the shared analytics
 * object, which the tests read back as strings. The banner test sends driver taps through a window
 * to a delegate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPBaseBannerView.h"
#include "app/Foundation/ZOPBaseCollectionViewController.h"
#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "tests/support/screens/ScreenStage.h"

// These classes stay outside the unnamed namespace, and the analytics tests expect their bare
// names after "Page-". Renaming one means changing the expected strings too.
class ZOPDemoViewController : public ZOPBaseViewController {};
class ZOPDemoTableViewController : public ZOPBaseTableViewController {};
class ZOPDemoCollectionViewController : public ZOPBaseCollectionViewController {
  public:
    ZOPDemoCollectionViewController()
        : ZOPBaseCollectionViewController(std::make_shared<ui::CollectionViewFlowLayout>()) {}
};

namespace {

class BaseScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Draining comes before the reset, so that work left over from an earlier test's screens
        // cannot add records to this one.
        core::RunLoop::main().runUntilIdle(5);
        services::Analytics::shared().resetForTesting();
    }
    // Joins kind and name with a space and keeps the order of recording, so one comparison checks
    // both the content and the sequence.
    std::vector<std::string> pageRecords() const {
        std::vector<std::string> out;
        for (const auto& r : services::Analytics::shared().records()) out.push_back(r.kind + " " + r.name);
        return out;
    }
};

TEST_F(BaseScreensTest, PlainScreenLook) {
    ZOPDemoViewController screen;
    EXPECT_TRUE(screen.hidesBottomBarWhenPushed());
    EXPECT_EQ(screen.view()->backgroundColor(), theme::background());
}

TEST_F(BaseScreensTest, TableScreenLook) {
    ZOPDemoTableViewController screen;
    EXPECT_TRUE(screen.hidesBottomBarWhenPushed());
    EXPECT_EQ(screen.view().get(), &screen.tableView()) << "the table is the root view";
    EXPECT_EQ(screen.tableView().backgroundColor(), theme::background());
    EXPECT_EQ(screen.tableView().separatorColor(), ui::Color::rgb255(226, 227, 216));
    ASSERT_TRUE(screen.tableView().tableFooterView());
    EXPECT_TRUE(screen.tableView().tableFooterView()->subviews().empty());
}

TEST_F(BaseScreensTest, CollectionScreenLook) {
    ZOPDemoCollectionViewController screen;
    EXPECT_TRUE(screen.hidesBottomBarWhenPushed());
    EXPECT_EQ(screen.view().get(), &screen.collectionView());
    EXPECT_EQ(screen.collectionView().backgroundColor(), theme::background());
    // The first screen has loaded its view but was not put on a stage. The single record expected
    // below shows that appearing, not loading, begins a page.
    qvtest::ScreenStage stage(std::make_shared<ZOPDemoCollectionViewController>());
    EXPECT_EQ(pageRecords(), std::vector<std::string>{"pageBegin Page-ZOPDemoCollectionViewController"});
}

TEST_F(BaseScreensTest, EveryVisitIsTimedUnderTheClassName) {
    // Each change of screen ends the old page before it begins the new one. Popping begins the
    // first page a second time, and that visit has no pageEnd because the screen is still showing
    // when the records are read.
    qvtest::ScreenStage stage(std::make_shared<ZOPDemoViewController>());
    stage.push(std::make_shared<ZOPDemoTableViewController>());
    stage.navigation().popViewController(false);
    stage.settle();
    EXPECT_EQ(pageRecords(), (std::vector<std::string>{
                                 "pageBegin Page-ZOPDemoViewController",
                                 "pageEnd Page-ZOPDemoViewController",
                                 "pageBegin Page-ZOPDemoTableViewController",
                                 "pageEnd Page-ZOPDemoTableViewController",
                                 "pageBegin Page-ZOPDemoViewController",
                             }));
}

TEST_F(BaseScreensTest, BaseCellKeepsItsModel) {
    ZOPBaseTableViewCell cell;
    EXPECT_FALSE(cell.data().has_value());
    cell.setData(std::string("model"));
    EXPECT_EQ(std::any_cast<std::string>(cell.data()), "model");
}

// Keeps plain addresses, which serve to check that the banner handed over is the very object the
// view holds.
class TapRecorder : public ZOPHomebannerViewDelegate {
  public:
    void bannerViewTap(const std::shared_ptr<ZOPBanner>& banner) override { tapped.push_back(banner.get()); }
    std::vector<const ZOPBanner*> tapped;
};

TEST_F(BaseScreensTest, BannerViewTellsItsDelegateOfFinishedTaps) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    auto banner = std::make_shared<ZOPBaseBannerView>(ui::Rect(0, 100, 375, 120));
    stage.window().addSubview(banner);
    EXPECT_TRUE(host::TestDriver::tap(*banner)) << "nothing happens without a delegate";
    TapRecorder recorder;
    // The delegate is handed over as a raw pointer, so the recorder has to stay alive while the
    // banner can be tapped.
    banner->setDelegate(&recorder);
    EXPECT_TRUE(host::TestDriver::tap(*banner));
    ASSERT_EQ(recorder.tapped.size(), 1u);
    EXPECT_EQ(recorder.tapped[0], banner->banner().get());
    // A tap that is cancelled (the finger drags away) never ends and does nothing.
    host::TestDriver::drag(stage.window(), ui::Point(100, 150), ui::Point(300, 400), 5, 0.3);
    // The drag starts inside the banner, which covers y 100 to 220, and ends below it at 400. The
    // count therefore stays at the one finished tap.
    EXPECT_EQ(recorder.tapped.size(), 1u);
    // Locals are destroyed in reverse order, so the recorder goes before the stage. Taking the
    // banner out of the window here happens while its delegate still exists.
    banner->removeFromSuperview();
}

}  // namespace
