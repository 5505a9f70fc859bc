// Screenshots of the group-buy order form: opening a group, joining a collecting group switched on, a
// courier-served address and no address at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Goods/ZOPGroupPlaceOrderViewController.h"
#include "platform/host/driver/Screenshot.h"
#include "tests/app/Goods/support/GroupFormStage.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/app/support/ScriptedAPIManager.h"

namespace {

using goodstest::Shots;
using Json = nlohmann::json;

// The form's stage, made inside a screenshot test.
class FormShots : public goodstest::GroupFormStage {
  public:
    using GroupFormStage::addressJson;
    using GroupFormStage::stage;
    // The base leaves this method pure virtual. An empty body lets the class be created as a plain
    // object inside another test, where GoogleTest does not run its SetUp or TearDown.
    void TestBody() override {}

    // A negative collecting opens a new group from a setting; 0 or 1 joins group 2 and tells
    // whether its leader collects. The answers are given after the form has opened, because they
    // go to the latest request of that name.
    std::shared_ptr<ZOPGroupPlaceOrderViewController> form(const Json& address,
                                                           std::int64_t collecting = -1) {
        auto screen = collecting < 0 ? openWithSetting(settingJson()) : openWithGroupId("2");
        server.succeedLatest("zop.c.getDefaultExpress", address);
        server.succeedLatest("zop.o.getDeliveryTime",
                             Json::array({{{"id", 1}, {"start_time", "10:00"}, {"end_time", "11:00"}}}));
        if (collecting >= 0) server.succeedLatest("zop.g.getGroupBuyDetail", groupJson(collecting));
        stage.settle(0.5);
        return screen;
    }
    // Ends by going back to the root, so the next form starts from a clean stack and the screen
    // just taken must not be used afterwards.
    void shoot(const std::string& name) {
        stage.settle(0.5);
        stage.window().layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
        stage.navigation().popToRootViewController(false);
        stage.settle(0.5);
    }

    apptest::ScriptedAPIManager server;
};

TEST_F(Shots, GroupBuyOrderForm) {
    FormShots shots;
    auto opening = shots.form(FormShots::addressJson(9));
    // Reports a slot straight to the form without its sheet: 10:00 to 11:00 in China.
    opening->pickerViewDoneWithBeginDate(1772762400, 1772766000, 0);
    shots.shoot("group-form-opening");

    auto joining = shots.form(FormShots::addressJson(9), 1);
    joining->swich()->setOn(true);
    joining->swich()->sendActionsForControlEvents(ui::ValueChanged);
    shots.stage.settle(0.2);
    // The first picture needs the tip still up and laid out, and remove() then clears it for the
    // second.
    shots.stage.window().layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(shots.stage.window(), "group-form-joining-tip"));
    joining->remove();
    shots.shoot("group-form-joining-collecting");

    // The second argument of 1 makes the address courier-served.
    shots.form(FormShots::addressJson(9, 1));
    shots.shoot("group-form-courier");

    // A null answer is a successful reply without an address, not a failed request.
    shots.form(nullptr);
    shots.shoot("group-form-no-address");
}

}  // namespace
