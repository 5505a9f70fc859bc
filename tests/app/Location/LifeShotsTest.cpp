// Screenshots of the community-life tab, the parcel station and the parcel booking in their main states.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Location/ZOPCommunityServiceViewController.h"
#include "app/Location/ZOPPackagesAppointViewController.h"
#include "app/Location/ZOPPackagesViewController.h"
#include "app/Shared/ZOPDialLink.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "tests/app/Location/support/LifeData.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// 2026-12-14 10:03 in China Standard Time.
constexpr double kMorning = 1797177600.0 + 10 * 3600 + 3 * 60;

// Holds what one screenshot test needs: a resident, a scripted server and the stage that shows the
// screen. A round runs as answer() for the calls just sent, done() to let the screen take them in,
// then shoot(). The stage is declared after the server, so it is destroyed before it.
class LifeShots {
  public:
    // With the clock fixed at 10:03, times drawn in the shots do not depend on when the tests run.
    LifeShots() { core::RunLoop::main().setEpochSeconds(kMorning); }
    void answer(const std::string& api, const nlohmann::json& data) {
        // The search starts at next, so calls from earlier rounds are not answered twice. The size
        // is read again on each pass, which also reaches a call sent while an answer is being
        // handled. An api with no open call is passed over silently.
        for (std::size_t i = next; i < server.calls.size(); ++i) {
            if (server.calls[i].api == api) server.succeed(i, data);
        }
    }
    void done() {
        // Calls still unanswered at this point are given up too: a later answer() no longer
        // reaches them.
        next = server.calls.size();
        stage->advance(1.0);
    }
    void shoot(const std::string& name) {
        stage->window().layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage->window(), name)) << name;
    }

    qvtest::Resident resident;
    apptest::ScriptedAPIManager server;
    // Empty until the test makes it, because the community and the sign-in have to be set before
    // the screen loads. done() and shoot() need it.
    std::unique_ptr<qvtest::ScreenStage> stage;
    std::size_t next = 0;
};

nlohmann::json allKindsOfNotices() {
    return nlohmann::json::array(
        {lifetest::notice(
             1, "community", "垃圾分类宣传周",
             "本周起小区开展垃圾分类宣传活动，每天傍晚六点至八点在东区广场设有咨询点，志愿者会现场讲解"
             "厨余垃圾、可回收物、有害垃圾和其他垃圾的分类方法。",
             {"", "", "", ""}),
         lifetest::notice(2, "activity", "音乐会", "报名"),
         lifetest::notice(3, "operation", "", "满39元免配送费。"),
         lifetest::notice(4, "community", "", "快递柜西侧的自行车棚本周五清理，请及时移走自己的车辆。"),
         lifetest::notice(5, "operation", "新春特惠", "", {""})});
}

TEST(Shots, LifeTab) {
    LifeShots shots;
    lifetest::chooseCommunity(1);
    lifetest::signIn();
    auto tab = std::make_shared<ZOPCommunityServiceViewController>();
    shots.stage = std::make_unique<qvtest::ScreenStage>(tab);
    shots.answer("zop.l.community", lifetest::community(1, 1));
    shots.answer("zop.c.notices", allKindsOfNotices());
    shots.answer("zop.l.getUnreadCount", 3);
    shots.done();
    shots.shoot("life_tab");

    auto& table = tab->tableView();
    // At 120 the header has scrolled away and the bar is solid; the -111 below brings the clear
    // bar back for the sheet's shot.
    table.setContentOffset(ui::Point(0, 120));
    shots.stage->settle();
    shots.shoot("life_tab_scrolled");
    table.setContentOffset(ui::Point(0, -111));
    shots.stage->settle();

    ZOPDialLink::offerCall("0571-88000000");
    shots.stage->advance(0.5);
    shots.shoot("life_tab_phone_sheet");
}

TEST(Shots, LifeTabWithoutServices) {
    LifeShots shots;
    lifetest::chooseCommunity(3);
    auto tab = std::make_shared<ZOPCommunityServiceViewController>();
    shots.stage = std::make_unique<qvtest::ScreenStage>(tab);
    shots.answer("zop.l.community", lifetest::community(3, 0, ""));
    shots.answer("zop.c.notices", nlohmann::json::array());
    shots.done();
    shots.shoot("life_tab_no_services");
}

TEST(Shots, LifeParcels) {
    LifeShots shots;
    shots.stage = std::make_unique<qvtest::ScreenStage>();
    auto station = shots.stage->push(std::make_shared<ZOPPackagesViewController>());
    shots.answer("zop.l.package",
                 nlohmann::json::array(
                     {lifetest::parcel(1, "waiting", "N"), lifetest::parcel(2, "delivering", "Y"),
                      lifetest::parcel(3, "delivered", "Y"), lifetest::parcel(4, "delivered", "N")}));
    shots.done();
    shots.shoot("life_parcels");

    // Reloads the first list in place. done() has already retired the first load, so the empty
    // answer goes to the new call.
    station->lists()[0]->loadData(0);
    shots.answer("zop.l.package", nlohmann::json::array());
    shots.done();
    shots.shoot("life_parcels_empty");

    station->lists()[0]->loadData(0);
    // answer() can only succeed calls, so the failure goes straight to the newest call, the one
    // this reload made.
    shots.server.fail(shots.server.calls.size() - 1);
    shots.done();
    shots.shoot("life_parcels_error");
}

TEST(Shots, LifeBooking) {
    LifeShots shots;
    shots.stage = std::make_unique<qvtest::ScreenStage>();
    auto booking = std::make_shared<ZOPPackagesAppointViewController>();
    // The parcel is set before the push, so the screen has it when it loads.
    booking->setPost(
        std::make_shared<ZOPPackage>(*ZOPPackage::fromJSON(lifetest::parcel(4, "waiting", "N"))));
    shots.stage->push(booking);
    shots.answer("zop.l.getPackageExpress", nlohmann::json::array());
    shots.done();
    shots.shoot("life_booking_no_address");

    booking->setExpress(*ZOPExpress::fromJSON(lifetest::address(7)));
    // 10:03 plus one hour and 37 minutes makes 11:40 the chosen time.
    booking->pickerViewDone(kMorning + 3600 + 37 * 60);
    shots.stage->settle();
    shots.shoot("life_booking_ready");

    booking->chooseTime();
    shots.stage->advance(1.0);
    shots.shoot("life_booking_time_sheet");
}

}  // namespace
