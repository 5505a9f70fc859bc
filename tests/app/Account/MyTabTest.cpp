// The my tab: its menu, counts, sign-in gates and sign-out, with the server's answers scripted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Account/ZOPLoginViewController.h"
#include "app/Account/ZOPMyViewController.h"
#include "app/Account/ZOPUserCell.h"
#include "app/Account/ZOPUserViewController.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/app/Account/support/ExpressStage.h"

using nlohmann::json;

namespace {

// Checks when the my tab asks for its counts, what its rows then say, which rows want a signed-in
// user first and what signing out does. Tests push the tab with open(), let settle() run past its
// delay, answer the two count requests and find rows by title. The signed-in user lives in the
// shared ZOPSettings, so a test changes it there and the tab follows without being told. Core
// settings and analytics are shared by the whole process too, and the fixture resets them after
// each test.
constexpr const char* kCounts = "zop.u.getOrderCount";
constexpr const char* kParcelCount = "zop.l.getUnreadCount";

// row() and tapRow() read the tab through my, so open() has to run first. Holding the tab here
// also lets them reach its rows while another screen covers it.
class MyTab : public ::testing::Test {
  protected:
    // Runs even when an assertion ended the test early. Without it the parameters file set by the
    // group-row test would still be in force for the tests after it.
    ~MyTab() override {
        core::Settings::shared().setForTesting(json::object());
        services::Analytics::shared().resetForTesting();
    }
    ZOPMyViewController& open() {
        my = std::make_shared<ZOPMyViewController>();
        stage.push(my);
        return *my;
    }
    // The menu row titled `title`.
    ZOPCellItem* row(const std::string& title) {
        // Searches all sections and returns a pointer that the datasource owns, so it should not
        // be kept across a change of the menu. Null means that no row has the title, which the
        // group-row test uses to show that its row is absent.
        for (const auto& section : my->datasource()) {
            for (const auto& item : section) {
                if (item->title() == title) return item.get();
            }
        }
        return nullptr;
    }
    void tapRow(const std::string& title) {
        for (std::size_t s = 0; s < my->datasource().size(); ++s) {
            const auto& section = my->datasource()[s];
            for (std::size_t r = 0; r < section.size(); ++r) {
                if (section[r]->title() != title) continue;
                // Section 0 of the table is the user header, which the datasource does not hold,
                // so menu sections are shifted by one: datasource()[0][1] is tapped at section 1,
                // row 1.
                my->tableView().tapRow(
                    ui::IndexPath{static_cast<std::int64_t>(s + 1), static_cast<std::int64_t>(r)});
                stage.settle();
                return;
            }
        }
        ADD_FAILURE() << "no row " << title;
    }
    // Null when the top screen is of another class, so a test asserts on it before reading the
    // class name or properties.
    const ZOPStandInViewController* standIn() const {
        return dynamic_cast<const ZOPStandInViewController*>(stage.top());
    }

    accounttest::ExpressStage stage;
    // Declared after the stage and therefore destroyed first, so the fixture lets go of the tab
    // before the stage is torn down.
    std::shared_ptr<ZOPMyViewController> my;
};

TEST_F(MyTab, CountsAreAskedAfterEachAppearanceAndFillTheRows) {
    auto& screen = open();
    stage.settle(0.3);
    EXPECT_TRUE(stage.calls(kCounts).empty()) << "not before 1.5 seconds";
    // Together with the 0.3 seconds above this makes 1.8, just past the delay.
    stage.settle(1.5);
    ASSERT_EQ(stage.calls(kCounts).size(), 1u);
    ASSERT_EQ(stage.calls(kParcelCount).size(), 1u);
    // A large total keeps its cents.
    stage.succeedLast(kCounts, {{"unconsumecount", 3}, {"unsigncount", "2"}, {"totalAmount", 1234567.89}});
    stage.succeedLast(kParcelCount, 4);
    // The orders row adds both counts, 3 + 2 = 5, and the 2 counts although the server sent it as
    // a string.
    EXPECT_EQ(row("我的订单")->detail(), "5单待处理");
    EXPECT_EQ(row("我的消费码")->detail(), "3单待消费");
    EXPECT_EQ(row("我的快递")->detail(), "4件待签收");
    EXPECT_EQ(row("我的红包")->detail(), "¥1234567.89");
    EXPECT_EQ(row("我的购物车")->detail(), "");
    EXPECT_DOUBLE_EQ(screen.totalAmount(), 1234567.89);

    // Only one counts request was made, as the last check of this test confirms, so this sends a
    // failure to the call already answered. The failure path must leave the filled rows alone.
    stage.failLast(kCounts);
    EXPECT_EQ(row("我的订单")->detail(), "5单待处理") << "a failed request changes nothing";

    // Signing out has to clear the counts by itself; the tab's next appearance is played only
    // afterwards.
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    stage.settle();
    for (const char* title : {"我的订单", "我的消费码", "我的快递", "我的红包"}) {
        EXPECT_EQ(row(title)->detail(), "") << title;
    }
    screen.viewWillAppear(false);
    stage.settle(2.0);
    EXPECT_EQ(stage.calls(kCounts).size(), 1u) << "nobody signed in: no counts";
}

TEST_F(MyTab, ASignInWhileTheTabIsInViewBringsTheCounts) {
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    open();
    stage.settle(2.0);
    EXPECT_TRUE(stage.calls(kCounts).empty()) << "nobody signed in";
    // As a WeChat sign-in does: the user is stored while the tab stays in view.
    ZOPUser user;
    // An id and a token are all this user has, and that is enough to count as signed in.
    user.id = 7;
    user.token = "t7";
    ZOPSettings::sharedInstance().setCurrentUser(user);
    stage.settle(2.0);
    ASSERT_EQ(stage.calls(kCounts).size(), 1u);
    ASSERT_EQ(stage.calls(kParcelCount).size(), 1u);
    stage.succeedLast(kCounts, {{"unconsumecount", 0}, {"unsigncount", 0}, {"totalAmount", 55}});
    stage.succeedLast(kParcelCount, 5);
    EXPECT_EQ(row("我的快递")->detail(), "5件待签收");
    // Whole amounts are shown with two decimals as well.
    EXPECT_EQ(row("我的红包")->detail(), "¥55.00");

    // A sign-in while another screen covers the tab waits for the tab's next appearance.
    stage.navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    stage.settle();
    // Storing the user again would bring new counts if the tab were in view. The two seconds that
    // follow outlast the delay, so a count still at 1 means nothing was scheduled.
    ZOPSettings::sharedInstance().setCurrentUser(user);
    stage.settle(2.0);
    EXPECT_EQ(stage.calls(kCounts).size(), 1u);
}

TEST_F(MyTab, DetailTextsHideZeroCounts) {
    // Zero gives an empty text, not "0单待处理", so a row with nothing waiting shows no detail.
    EXPECT_EQ(ZOPMyViewController::countText("%zd单待处理", 0), "");
    EXPECT_EQ(ZOPMyViewController::countText("%zd件待签收", 12), "12件待签收");
    EXPECT_EQ(ZOPMyViewController::hongbaoText(0), "");
    EXPECT_EQ(ZOPMyViewController::hongbaoText(12.5), "¥12.50");
    EXPECT_EQ(ZOPUserCell::greeting("李小明"), "李小明，您好！");
    EXPECT_EQ(ZOPUserCell::greeting(std::nullopt), "亲，您好！") << "no name given";
    EXPECT_EQ(ZOPUserCell::greeting(""), "，您好！") << "an empty name is used as it is";
}

TEST_F(MyTab, LeavingAtOnceStillAsksForTheCounts) {
    open();
    stage.navigation->popViewController(false);
    // Drops the test's own reference as well, so the delayed request cannot count on the fixture
    // to keep the popped tab alive.
    my.reset();
    stage.settle(2.0);
    EXPECT_EQ(stage.calls(kCounts).size(), 1u);
}

TEST_F(MyTab, RowsThatNeedASignInContinueAfterItOthersOpenAtOnce) {
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    open();
    // The cart opens with nobody signed in, in contrast to the orders row below.
    tapRow("我的购物车");
    ASSERT_NE(standIn(), nullptr);
    EXPECT_EQ(standIn()->className(), "ZOPShopCarViewController");
    stage.navigation->popViewController(false);
    stage.settle();

    tapRow("我的订单");
    ASSERT_NE(stage.modal(), nullptr) << "the sign-in screen first";
    auto* login = dynamic_cast<ZOPLoginViewController*>(stage.modal()->topViewController());
    ASSERT_NE(login, nullptr);
    // The user is stored before the sign-in screen reports success, so the action waiting behind
    // it finds somebody signed in when it goes on to the orders.
    ZOPSettings::sharedInstance().setCurrentUser(ZOPUser::fromJSON(
        {{"id", 1}, {"mobile", accounttest::ExpressStage::kResidentMobile}, {"token", "t"}}));
    login->loginSuccessWithType(2);
    stage.settle();
    EXPECT_EQ(stage.modal(), nullptr);
    ASSERT_NE(standIn(), nullptr);
    EXPECT_EQ(standIn()->className(), "ZOPOrdersViewController");
    EXPECT_EQ(standIn()->properties()["tohome"], "");
}

TEST_F(MyTab, TheHeaderSignsInOrOpensTheProfile) {
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    auto& screen = open();
    auto header = screen.tableView().cellForRow(ui::IndexPath{0, 0});
    auto* user = dynamic_cast<ZOPUserCell*>(header.get());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->title().text(), "点击登录");
    EXPECT_EQ(user->detail().text(), "享受更多优惠");
    screen.tableView().tapRow(ui::IndexPath{0, 0});
    stage.settle();
    ASSERT_NE(stage.modal(), nullptr);
    // Closes the sign-in screen without signing in, so the tab is on top again for the second
    // half.
    stage.modal()->dismissViewController(false);
    stage.settle();

    ZOPSettings::sharedInstance().setCurrentUser(
        ZOPUser::fromJSON({{"id", 1}, {"mobile", "13800000000"}, {"realname", "李小明"}, {"token", "t"}}));
    stage.settle();
    // The cell is fetched again because the sign-in may have rebuilt the header, and the old
    // handle would then show the old text.
    header = screen.tableView().cellForRow(ui::IndexPath{0, 0});
    EXPECT_EQ(dynamic_cast<ZOPUserCell&>(*header).title().text(), "李小明，您好！");
    EXPECT_TRUE(dynamic_cast<ZOPUserCell&>(*header).detail().isHidden());
    screen.tableView().tapRow(ui::IndexPath{0, 0});
    stage.settle();
    EXPECT_NE(dynamic_cast<ZOPUserViewController*>(stage.top()), nullptr);
}

TEST_F(MyTab, TheGroupRowJoinsBelowTheOrdersOnceItsParameterIsSet) {
    const std::string parameters = core::DataFolder::file("my-tab-parameters.json");
    // Starts from a file without the parameter; the reset below drops what analytics may have read
    // before, so the row is absent at first.
    ASSERT_TRUE(core::AtomicFile::write(parameters, "{}"));
    core::Settings::shared().setForTesting({{"analyticsParametersFile", parameters}});
    services::Analytics::shared().resetForTesting();
    auto& screen = open();
    EXPECT_EQ(row("我的邻里团"), nullptr);
    ASSERT_TRUE(core::AtomicFile::write(parameters, R"({"my_grouplist_url": "group/mine.html"})"));
    // Rewriting the file is not enough: the new value is taken up here, and the tab adds the row
    // at its next appearance.
    services::Analytics::shared().updateOnlineConfig();
    // Two appearances in a row, because an insert without a check would add the row twice. Five
    // rows plus this one make the 6 expected below.
    screen.viewWillAppear(false);
    screen.viewWillAppear(false);
    ASSERT_NE(row("我的邻里团"), nullptr);
    EXPECT_EQ(screen.datasource()[0][1]->title(), "我的邻里团");
    EXPECT_EQ(screen.datasource()[0].size(), 6u) << "inserted once";
    tapRow("我的邻里团");
    ASSERT_NE(standIn(), nullptr);
    EXPECT_EQ(standIn()->className(), "ZOPWebviewController");
    // The parameter holds a relative path, so the opened url must contain it after a slash, joined
    // to a base.
    const std::string url = standIn()->properties()["url"];
    EXPECT_NE(url.find("/group/mine.html"), std::string::npos) << url;
}

TEST_F(MyTab, SigningOutReturnsTheTabToItsRoot) {
    // Builds its own tab inside a tab bar instead of calling open(), so my stays empty and row()
    // and tapRow() cannot be used here.
    auto tab = std::make_shared<ZOPMyViewController>();
    auto tabs = std::make_shared<ui::TabBarController>();
    auto navigation = std::make_shared<ui::NavigationController>(tab);
    tabs->setViewControllers({navigation});
    ui::WindowRoot::setRootViewController(*stage.window, tabs);
    stage.settle();
    navigation->pushViewController(std::make_shared<ZOPUserViewController>(), false);
    stage.settle();
    // Makes sure there is something to pop: the tab and the profile above it. Otherwise the check
    // for 1 after signing out would prove nothing.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    stage.settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // Gives the window back to the stage's own navigation before the local controllers go out of
    // scope.
    ui::WindowRoot::setRootViewController(*stage.window, stage.navigation);
}

}  // namespace
