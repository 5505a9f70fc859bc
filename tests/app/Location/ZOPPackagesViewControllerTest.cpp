/*
 * Checks the parcel row on its own, then the two-tab parcel screen against a scripted server. The
 * row tests put a series of parcels through one cell and compare what it shows with the height
 * computed from the model. The screen tests share a fixture that pushes the screen, after which
 * its requests sit in server.calls until a test picks one by index and answers or fails it.
 * Answering or failing also settles the stage, so the next check sees the finished screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Location/ZOPPackagesAppointViewController.h"
#include "app/Location/ZOPPackagesViewController.h"
#include "app/Location/ZOPPostCell.h"
#include "platform/core/Application.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/app/Location/support/LifeData.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Builds a fresh shared parcel from fixture JSON. The parse result is dereferenced unchecked, so
// the JSON must be one that fromJSON accepts.
std::shared_ptr<ZOPPackage> parcel(const nlohmann::json& json) {
    return std::make_shared<ZOPPackage>(*ZOPPackage::fromJSON(json));
}

TEST(ZOPPostCell, LaysEachStateOutToItsHeight) {
    struct Case {
        const char* what;
        nlohmann::json post;
        double height;
        bool band;
        bool address;
        bool buttons;
        const char* left;
    };
    // The heights follow from the parts shown: the address row adds 45 (175 to 220) and the
    // buttons another 50 (220 to 270). A state such as "arrived" gets the waiting layout even when
    // tohome is "Y".
    const std::vector<Case> cases = {
        {"signed for at the door", lifetest::parcel(1, "delivered", "Y"), 220, true, true, false, ""},
        {"signed for at the station", lifetest::parcel(2, "delivered", "N"), 175, true, false, false, ""},
        {"on its way to the door", lifetest::parcel(3, "delivering", "Y"), 270, true, true, true, "联系管家"},
        {"waiting", lifetest::parcel(4, "waiting", "N"), 195, false, false, true, "预约上门"},
        {"an unknown state waits too", lifetest::parcel(5, "arrived", "Y"), 195, false, false, true,
         "预约上门"},
    };
    ZOPPostCell cell;  // one cell through every state, as a reused row goes
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto post = parcel(c.post);
        // This height comes from the model alone, while the bottom of spaceView comes from the
        // laid-out cell. The two must agree, or a row of that height would cut its content off or
        // leave a gap.
        EXPECT_DOUBLE_EQ(ZOPPostCell::RQCellHeightWithModel(*post), c.height);
        cell.setPost(post);
        EXPECT_DOUBLE_EQ(bottom(cell.spaceView()), c.height);
        EXPECT_EQ(!cell.topView().isHidden(), c.band);
        EXPECT_EQ(!cell.expressLabel().isHidden(), c.address);
        EXPECT_EQ(!cell.buttonView().isHidden(), c.buttons);
        // The title is compared only while the buttons show, so the empty left entries in the
        // table are never used.
        if (c.buttons) EXPECT_EQ(cell.leftButton().currentTitle(), c.left);
        EXPECT_EQ(cell.packageDetailLabel().text(), "包裹描述: 书籍");
    }
}

TEST(ZOPPostCell, AddressRowFallsBackToTheParcelsOwnAddress) {
    ZOPPostCell cell;
    cell.setPost(parcel(lifetest::parcel(1, "delivering", "Y")));
    EXPECT_EQ(cell.expressLabel().text(), "收货地址: 翠苑一区东区3幢2单元301");
    EXPECT_TRUE(cell.stateLabel().text().starts_with("已预约("));
    // With withAddress false, packageExpress is null and the row shows the parcel's own address
    // field instead.
    cell.setPost(parcel(lifetest::parcel(2, "delivering", "Y", "", false)));
    EXPECT_EQ(cell.expressLabel().text(), "收货地址: 翠苑一区小邮局");
    cell.setPost(parcel(lifetest::parcel(3, "delivered", "N")));
    // Only the start of the state text is compared; what follows the bracket is left open. The
    // signed text has a space before the bracket, the booked one has none.
    EXPECT_TRUE(cell.stateLabel().text().starts_with("已签收 ("));
}

// Members are built before SetUp runs, so the scripted server is in place when the pushed screen
// sends its first requests. They are destroyed in reverse order, which gives up the fixture's hold
// on the screen before the stage and the server go.
class ZOPPackagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::Application::shared().resetForTesting();
        // Accepts tel: links, so that a call to the steward can be read back from openedURLs().
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
        screen = stage.push(std::make_shared<ZOPPackagesViewController>());
        stage.advance(0.5);  // the loading HUD has faded in, as it has by the time an answer arrives
    }
    void TearDown() override { core::Application::shared().resetForTesting(); }

    // The calls to `api` not answered yet, oldest first.
    std::vector<std::size_t> waiting(const std::string& api) {
        // The results are positions in server.calls, the same numbers that answer() and fail()
        // take. A request leaves this list only when one of those two marks it, so a test that
        // answered through server directly would still find it here.
        std::vector<std::size_t> indices;
        for (std::size_t i = 0; i < server.calls.size(); ++i) {
            if (server.calls[i].api == api && !answered.contains(i)) indices.push_back(i);
        }
        return indices;
    }
    void answer(std::size_t index, const nlohmann::json& data) {
        // Gives the loading HUD of a later request time to fade in before the answer, as SetUp
        // does for the first ones.
        stage.advance(0.5);
        answered.insert(index);
        server.succeed(index, data);
        stage.settle();
    }
    void fail(std::size_t index) {
        answered.insert(index);
        server.fail(index);
        stage.settle();
    }
    // at() throws for an index without a tab, so a wrong index fails the test instead of reading
    // past the end.
    ZOPPackageTableViewController& list(std::size_t index) { return *screen->lists().at(index); }

    qvtest::Resident resident;
    apptest::ScriptedAPIManager server;
    std::set<std::size_t> answered;
    qvtest::ScreenStage stage;
    std::shared_ptr<ZOPPackagesViewController> screen;
};

TEST_F(ZOPPackagesTest, BothTabsLoadTheirFirstPage) {
    EXPECT_EQ(screen->title(), "小邮局");
    EXPECT_EQ(screen->navTabBarController().titles(), (std::vector<std::string>{"全部包裹", "配送上门"}));
    const auto calls = waiting("zop.l.package");
    // The lists ask in tab order: calls[0] belongs to all parcels and calls[1] to home delivery.
    // The first leaves tohome out altogether instead of sending another value.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(server.calls[calls[0]].body.contains("tohome"));
    EXPECT_EQ(server.calls[calls[1]].body["tohome"], "Y");
    EXPECT_EQ(server.calls[calls[0]].body["offset"], 0);
    EXPECT_EQ(server.calls[calls[0]].body["limit"], 10);
    EXPECT_TRUE(list(0).tableView().scrollsToTop());
    EXPECT_FALSE(list(1).tableView().scrollsToTop());
    // Scroll-to-top belongs to one list at a time, so giving it to tab 1 has to take it from tab
    // 0.
    screen->updateScrollToTopWithIndex(1);
    EXPECT_FALSE(list(0).tableView().scrollsToTop());
    EXPECT_TRUE(list(1).tableView().scrollsToTop());
}

TEST_F(ZOPPackagesTest, PagesByTenAndPullingDownWhileLoadingSendsNothing) {
    auto& all = list(0);
    answer(waiting("zop.l.package")[0], lifetest::parcels(1, 10));
    EXPECT_EQ(all.datasource().size(), 10u);
    EXPECT_NE(all.refreshFooter().state(), ui::RefreshState::NoMoreData);

    // One page of 10 is in, so page() is 1 and the next request starts at offset 1 * 10 = 10.
    all.loadData(all.page());
    const std::size_t sent = server.calls.size();
    EXPECT_EQ(server.calls.back().body["offset"], 10);
    all.loadData(0);  // a pull-down during load-more is dropped
    EXPECT_EQ(server.calls.size(), sent);
    answer(waiting("zop.l.package").back(), nlohmann::json::array());
    EXPECT_EQ(all.datasource().size(), 10u);
    // The empty answer still moved the page on from 1 to 2, while the rows stayed at 10 and the
    // footer closed.
    EXPECT_EQ(all.page(), 2);
    EXPECT_EQ(all.refreshFooter().state(), ui::RefreshState::NoMoreData);

    all.loadData(0);  // the next completed load forgets the end of the list
    answer(waiting("zop.l.package").back(), lifetest::parcels(30, 10));
    EXPECT_NE(all.refreshFooter().state(), ui::RefreshState::NoMoreData);
    // Loading page 0 replaces the rows instead of adding to them, so parcel 30 is now the first.
    EXPECT_EQ(all.datasource().front()->id, 30);
}

TEST_F(ZOPPackagesTest, AfterAFailedReloadEmptiedTheListLoadMoreAsksTheFirstPage) {
    auto& all = list(0);
    answer(waiting("zop.l.package")[0], lifetest::parcels(1, 10));
    all.loadData(all.page());
    answer(waiting("zop.l.package").back(), lifetest::parcels(11, 10));
    ASSERT_EQ(all.datasource().size(), 20u);
    // Reloads through the header control. Settling lets it send its request before back() picks
    // the newest one.
    all.refreshHeader().beginRefreshing();
    stage.settle();
    fail(waiting("zop.l.package").back());
    EXPECT_TRUE(all.datasource().empty());
    all.refreshFooter().beginRefreshing();
    stage.settle();
    // Two pages were in before the failure, so a page count left standing would ask for offset 20
    // and skip the first 20 parcels.
    EXPECT_EQ(server.calls.back().body["offset"], 0);
}

TEST_F(ZOPPackagesTest, EmptyAndFailedListsSayWhy) {
    const auto calls = waiting("zop.l.package");
    answer(calls[0], nlohmann::json::array());
    EXPECT_TRUE(stage.shows("没有相应快件"));
    fail(calls[1]);
    EXPECT_TRUE(list(1).datasource().empty());
    // The failed list is on the tab not selected yet, so its message can be looked for only after
    // switching.
    screen->navTabBarController().itemDidSelectedWithIndex(1);
    stage.settle();
    EXPECT_TRUE(stage.shows("服务器忙"));
}

TEST_F(ZOPPackagesTest, SigningAsksFirstThenReloadsBothTabs) {
    const auto calls = waiting("zop.l.package");
    answer(calls[0], nlohmann::json::array({lifetest::parcel(4, "waiting", "N")}));
    answer(calls[1], nlohmann::json::array());
    // Held across the signing, so that the change can be checked on the same object the list
    // showed.
    auto post = list(0).datasource().front();
    ASSERT_TRUE(stage.tap("确认收货"));
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "确认签收");
    EXPECT_EQ(alerts[0]->message(), "请先确认是否已收到包裹");
    ASSERT_TRUE(alerts[0]->pressButton("取消"));
    stage.settle();
    // Cancelling must leave the parcel alone, so no sign request may have gone out.
    EXPECT_TRUE(waiting("zop.l.signPackage").empty());

    ASSERT_TRUE(stage.tap("确认收货"));
    ASSERT_TRUE(ui::AlertView::visibleAlerts().at(0)->pressButton("确定"));
    stage.settle();
    const auto sign = waiting("zop.l.signPackage");
    ASSERT_EQ(sign.size(), 1u);
    EXPECT_EQ(server.calls[sign[0]].body["packageId"], 4);
    // The answer carries no data, so the new state checked below is set by the app itself on the
    // parcel it holds.
    answer(sign[0], nullptr);
    EXPECT_EQ(post->state, "delivered");
    EXPECT_GT(post->delivered_time, 0);
    // Both first loads were answered above, so these two requests can only be reloads.
    const auto reloads = waiting("zop.l.package");
    ASSERT_EQ(reloads.size(), 2u);
    EXPECT_EQ(server.calls[reloads[0]].body["offset"], 0);
    EXPECT_EQ(server.calls[reloads[1]].body["offset"], 0);
}

TEST_F(ZOPPackagesTest, AFailedSignKeepsTheState) {
    answer(waiting("zop.l.package")[0], nlohmann::json::array({lifetest::parcel(4, "waiting", "N")}));
    auto post = list(0).datasource().front();
    screen->signPackage(post);
    ui::AlertView::visibleAlerts().at(0)->pressButton("确定");
    stage.settle();
    fail(waiting("zop.l.signPackage").at(0));
    EXPECT_EQ(post->state, "waiting");
    // A reload after the failed sign would raise this count.
    EXPECT_EQ(waiting("zop.l.package").size(), 1u);  // only the second tab's first load
}

TEST_F(ZOPPackagesTest, TheStewardIsCalledOnlyWithANumber) {
    screen->contactSteward(parcel(lifetest::parcel(3, "delivering", "Y", "")));
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
    screen->contactSteward(parcel(lifetest::parcel(3, "delivering", "Y", "139-0000-0001")));
    auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    // The button shows the number as given, while the link drops the dashes: 139-0000-0001 becomes
    // tel:13900000001.
    sheets[0]->pressButton("139-0000-0001");
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{"tel:13900000001"});
}

TEST_F(ZOPPackagesTest, BookingOpensForTheRowsParcel) {
    answer(waiting("zop.l.package")[0], nlohmann::json::array({lifetest::parcel(4, "waiting", "N")}));
    ASSERT_TRUE(stage.tap("预约上门"));
    stage.settle();
    auto* booking = dynamic_cast<ZOPPackagesAppointViewController*>(stage.top());
    // The cast gives null if another screen is on top, and the test stops here before using it.
    ASSERT_NE(booking, nullptr);
    // This compares pointers: the booking screen must hold the row's own parcel, not an equal
    // copy.
    EXPECT_EQ(booking->post(), list(0).datasource().front());
}

}  // namespace
