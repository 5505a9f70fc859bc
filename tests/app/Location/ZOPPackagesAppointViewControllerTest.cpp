/*
 * Takes a parcel through booking a delivery: an address, a time and the confirmation. Opening the
 * screen asks the server for one address, which the tests answer by hand, so a test decides what
 * is known before it goes on. The address list, the parcel form and the time sheet return their
 * choices through callbacks that the tests call directly. The parcel is shared between test and
 * screen, so a confirmed booking shows in its state. The device clock is set wherever the offered
 * times depend on it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Account/ZOPExpressesController.h"
#include "app/Account/ZOPPackagesExpressViewController.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Widgets/ZOPPickerView.h"
#include "app/Location/ZOPPackagesAppointViewController.h"
#include "app/Location/ZOPPostCell.h"
#include "platform/core/DataFolder.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "tests/app/Location/support/LifeData.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// 2026-12-14 00:00 in China Standard Time, the device's zone.
constexpr double kMonday = 1797177600.0;

// The server is scripted and stays silent until a test answers; a request left open is a normal
// state here.
class ZOPPackagesAppointTest : public ::testing::Test {
  protected:
    void SetUp() override { ZOPScreenRegistry::shared().resetForTesting(); }
    void TearDown() override {
        // The fee and its parameters live in shared objects, so a score set by one test would show
        // up in the next.
        services::Analytics::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
    }

    // Leaves the first address request unanswered. The test keeps its own pointer to the parcel to
    // read the state the screen writes.
    std::shared_ptr<ZOPPackagesAppointViewController> open() {
        post = std::make_shared<ZOPPackage>(*ZOPPackage::fromJSON(lifetest::parcel(4, "waiting", "N")));
        auto screen = std::make_shared<ZOPPackagesAppointViewController>();
        screen->setPost(post);
        booking = stage.push(screen);
        stage.advance(0.5);
        return booking;
    }
    // Answers the newest call, so it has to come before anything that could send another request.
    void answerLast(const nlohmann::json& data) {
        server.succeed(server.calls.size() - 1, data);
        stage.settle();
    }
    // The offered days of a sheet opened at `clock` seconds after midnight: each day's title with its first
    // and last slot ("今天 10:40-19:50").
    std::vector<std::string> slotsAt(double clock) {
        // Set before the sheet opens, because the slots are worked out from the time at that
        // moment.
        core::RunLoop::main().setEpochSeconds(kMonday + clock);
        booking->chooseTime();
        stage.settle(0.2);
        // The loop does not stop at a match, so with several sheets the last subview found is the
        // one used.
        ZOPPickerView* sheet = nullptr;
        for (const auto& view : stage.window().subviews()) {
            if (auto* found = dynamic_cast<ZOPPickerView*>(view.get())) sheet = found;
        }
        std::vector<std::string> days;
        // Without a sheet the list is empty, which fails the comparison in the test and avoids a
        // null access.
        if (sheet == nullptr) return days;
        for (const auto& day : sheet->datasource()) {
            const auto& first = day.hours.front();
            const auto& last = day.hours.back();
            // Joins the titles of day, hour and minute: "今天", "10点" and "40分" give "今天 10点40分",
            // followed by the last slot after a dash.
            days.push_back(day.title + " " + first.title + first.minutes.front().title + "-" + last.title +
                           last.minutes.back().title);
        }
        // The next call searches the same window, and a sheet left there could be taken for the
        // new one.
        sheet->remove();
        stage.settle();
        return days;
    }

    qvtest::Resident resident;
    apptest::ScriptedAPIManager server;
    qvtest::ScreenStage stage;
    std::shared_ptr<ZOPPackage> post;
    std::shared_ptr<ZOPPackagesAppointViewController> booking;
};

TEST_F(ZOPPackagesAppointTest, ProposesTheFirstAddressOrOffersANewOne) {
    open();
    ASSERT_EQ(server.apis(), std::vector<std::string>{"zop.l.getPackageExpress"});
    EXPECT_EQ(server.calls[0].body, (nlohmann::json{{"packageId", 4}, {"page", 0}, {"pagesize", 1}}));
    // Still without an answer, so the row has the lower height of the offer to add an address; a
    // known address raises it to 82.
    EXPECT_EQ(booking->heightForRow(booking->tableView(), {0, 0}), 58.0);
    answerLast(nlohmann::json::array({lifetest::address(7)}));
    ASSERT_TRUE(booking->express());
    EXPECT_EQ(booking->express()->id, 7);
    EXPECT_EQ(booking->heightForRow(booking->tableView(), {0, 0}), 82.0);
    EXPECT_TRUE(stage.shows("收货人:"));
    EXPECT_TRUE(stage.shows("李小明"));
    EXPECT_TRUE(stage.shows("翠苑一区东区3幢2单元301"));
    EXPECT_TRUE(stage.shows("顺丰速运  运单编号: SF1000000004"));
    EXPECT_TRUE(stage.shows("包裹描述: 书籍"));

    // Asks again on the same screen. An empty answer has to clear the address shown before, not
    // leave it standing.
    booking->loadData();
    answerLast(nlohmann::json::array());
    EXPECT_FALSE(booking->express());
    EXPECT_TRUE(stage.shows("新增收货地址"));
}

TEST_F(ZOPPackagesAppointTest, AnAddressOpensTheListAndNoneOpensTheParcelForm) {
    open();
    answerLast(nlohmann::json::array({lifetest::address(7)}));
    booking->didSelectRow(booking->tableView(), {0, 0});
    stage.settle();
    auto* list = dynamic_cast<ZOPExpressesController*>(stage.top());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->currentExpress());
    EXPECT_EQ(list->currentExpress()->id, 7);
    ASSERT_TRUE(list->package());
    EXPECT_EQ(list->package()->id, 4);
    EXPECT_TRUE(list->isFromPlaceOrder());
    // Calling the result only hands over the address; the list stays on top, so the test goes back
    // by itself.
    list->result()(*ZOPExpress::fromJSON(lifetest::address(9)));  // the list hands over a picked address
    EXPECT_EQ(booking->express()->id, 9);
    stage.navigation().popToViewController(booking.get(), false);
    stage.settle();

    // No address sends the same row down its other path, to the form.
    booking->setExpress(std::nullopt);
    booking->didSelectRow(booking->tableView(), {0, 0});
    stage.settle();
    auto* form = dynamic_cast<ZOPPackagesExpressViewController*>(stage.top());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->package());
    EXPECT_EQ(form->package()->id, 4);
    form->result()(*ZOPExpress::fromJSON(lifetest::address(11)));  // the form saved a new address
    stage.settle();
    EXPECT_EQ(booking->express()->id, 11);
    EXPECT_EQ(stage.top(), booking.get());  // and the booking took the form away
}

TEST_F(ZOPPackagesAppointTest, TimeSheetOffersSlotsFromHalfAnHourAhead) {
    open();
    struct Case {
        const char* clock;
        double seconds;
        std::vector<std::string> days;
    };
    // Half an hour is added and the result goes up to the next ten minutes: 10:03 gives 10:33 and
    // so 10:40. From 19:25 it is 19:55, which would need 20:00 and is past the last slot at 19:50,
    // so today is left out. The two days then offered carry dates, and no longer the words for
    // today and tomorrow. 23:50 crosses midnight but still offers the 15th from 8:00.
    const std::vector<Case> cases = {
        {"19:40", 19 * 3600 + 40 * 60, {"12月15日 8点0分-19点50分", "12月16日 8点0分-19点50分"}},
        {"19:25", 19 * 3600 + 25 * 60, {"12月15日 8点0分-19点50分", "12月16日 8点0分-19点50分"}},
        {"10:03", 10 * 3600 + 3 * 60, {"今天 10点40分-19点50分", "明天 8点0分-19点50分"}},
        {"23:50", 23 * 3600 + 50 * 60, {"12月15日 8点0分-19点50分", "12月16日 8点0分-19点50分"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        stage.advance(0.6);  // past the guard against a second sheet
        EXPECT_EQ(slotsAt(c.seconds), c.days);
    }
}

TEST_F(ZOPPackagesAppointTest, ASecondSheetWaitsHalfASecond) {
    open();
    booking->chooseTime();
    EXPECT_TRUE(booking->isShowing());
    // 0.4 seconds is inside the wait; the next step brings it to 0.6 and past it.
    stage.advance(0.4);
    EXPECT_TRUE(booking->isShowing());
    stage.advance(0.2);
    EXPECT_FALSE(booking->isShowing());
}

TEST_F(ZOPPackagesAppointTest, ConfirmWantsAnAddressThenATime) {
    open();
    answerLast(nlohmann::json::array());
    // Address and time are both missing here, and the tip names the address, so that is checked
    // first.
    ASSERT_TRUE(stage.tap("确认"));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*booking), "请填写收货地址");
    stage.advance(2.0);  // the error goes away and lets touches through again
    booking->setExpress(*ZOPExpress::fromJSON(lifetest::address(0)));  // an address without id is none
    ASSERT_TRUE(stage.tap("确认"));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*booking), "请填写收货地址");
    stage.advance(2.0);  // the error goes away and lets touches through again
    booking->setExpress(*ZOPExpress::fromJSON(lifetest::address(7)));
    ASSERT_TRUE(stage.tap("确认"));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*booking), "请选择预约时间");
    // Only the request made on opening is there: none of the three refused taps reached the
    // server.
    EXPECT_EQ(server.apis(), std::vector<std::string>{"zop.l.getPackageExpress"});
}

TEST_F(ZOPPackagesAppointTest, ABookingMarksTheParcelAndReturns) {
    open();
    answerLast(nlohmann::json::array({lifetest::address(7)}));
    // Counts over both attempts, so the single change expected at the end also shows that the
    // refused one announced nothing.
    int changes = 0;
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        kZOPPackageStateChangeNotify, [&changes](const core::Notification&) { ++changes; });
    // Takes the place of a choice in the sheet. The fraction of 0.7 seconds has to be cut off,
    // which leaves 15:00 exactly, 54000 seconds after midnight.
    booking->pickerViewDone(kMonday + 15 * 3600 + 0.7);
    stage.settle();
    EXPECT_EQ(booking->expecttime(), static_cast<std::int64_t>(kMonday) + 15 * 3600);
    EXPECT_TRUE(stage.shows("12月14日 15:00"));

    ASSERT_TRUE(stage.tap("确认"));
    ASSERT_EQ(server.calls.back().api, "zop.l.appointToHome");
    // The JSON library compares whole and floating numbers by value, so the double here matches a
    // time sent as an integer.
    EXPECT_EQ(server.calls.back().body,
              (nlohmann::json{{"packageId", 4}, {"expressId", 7}, {"expectTime", kMonday + 15 * 3600}}));
    server.fail(server.calls.size() - 1);  // a refusal keeps the screen and its choices
    stage.settle();
    EXPECT_EQ(stage.top(), booking.get());
    EXPECT_EQ(post->state, "waiting");

    // The screen has to accept another tap after the refusal; this one sends a new request.
    ASSERT_TRUE(stage.tap("确认"));
    // Null data still counts as success: it is the success itself that marks the parcel, not its
    // content.
    answerLast(nullptr);
    EXPECT_EQ(post->state, "delivering");
    EXPECT_EQ(changes, 1);
    EXPECT_NE(stage.top(), booking.get());
}

TEST_F(ZOPPackagesAppointTest, ABookingSentGoesThroughWhenTheResidentLeaves) {
    open();
    answerLast(nlohmann::json::array({lifetest::address(7)}));
    booking->pickerViewDone(kMonday + 15 * 3600);
    stage.settle();
    ASSERT_TRUE(stage.tap("确认"));
    ASSERT_EQ(server.calls.back().api, "zop.l.appointToHome");
    // Remembers the booking's position so that its task can be checked after the screen has gone.
    const std::size_t sent = server.calls.size() - 1;

    stage.navigation().popViewController(false);
    // Gives up the test's own hold on the screen; otherwise it would stay alive after being
    // popped.
    booking.reset();
    stage.settle();
    EXPECT_FALSE(server.calls[sent].task->isCancelled());
    answerLast(nullptr);  // the answer finds no screen and changes nothing
    EXPECT_EQ(post->state, "waiting");
}

TEST_F(ZOPPackagesAppointTest, FeeComesFromTheTunableScoreOrOne) {
    EXPECT_EQ(ZOPPackagesAppointViewController::feeText(), "配送费用: 1枚金币");
    const std::string path = core::DataFolder::file("life-parameters.json");
    std::ofstream(path) << nlohmann::json{{"package_score", "5"}}.dump();
    core::Settings::shared().setForTesting({{"analyticsParametersFile", path}});
    services::Analytics::shared().updateOnlineConfig();
    EXPECT_EQ(ZOPPackagesAppointViewController::feeText(), "配送费用: 5枚金币");
    // Writing replaces the file at the same path, so the settings stay as they are and only the
    // parameters are loaded again. The score is text, and an empty one counts as missing and gives
    // 1.
    std::ofstream(path) << nlohmann::json{{"package_score", ""}}.dump();
    services::Analytics::shared().updateOnlineConfig();
    EXPECT_EQ(ZOPPackagesAppointViewController::feeText(), "配送费用: 1枚金币");
}

}  // namespace
