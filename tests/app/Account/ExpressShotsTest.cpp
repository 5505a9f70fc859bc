// Screenshots of the delivery-address list, the address form, the house-number editor and the parcel form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Account/Public/ZOPExpressPicker.h"
#include "app/Account/ZOPAddAdressViewController.h"
#include "app/Account/ZOPAddExpressViewController.h"
#include "app/Account/ZOPExpressesController.h"
#include "app/Account/ZOPPackagesExpressViewController.h"
#include "platform/host/driver/Screenshot.h"
#include "tests/app/Account/support/ExpressStage.h"

using nlohmann::json;

namespace {

// Renders the delivery-address screens in chosen states and writes each state to a named image.
// shoot() lays the window out before it writes, so changes made just before are in the picture.
// The tests push a screen, answer its requests where it needs data, let time pass with settle()
// and shoot along the way. Nothing is compared with an earlier image: shoot() itself fails only
// when the image cannot be written.
class ExpressShotStage : public accounttest::ExpressStage {
  public:
    void shoot(const std::string& name) {
        window->layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(*window, name)) << name;
    }
};

TEST(Shots, AccountExpressList) {
    ExpressShotStage stage;
    // Shares its id with the second row below, so the picker shot includes the mark of the address
    // in use.
    auto current = ZOPExpress::fromJSON(ExpressShotStage::express(2, 1, 1));
    auto list = std::dynamic_pointer_cast<ZOPExpressesController>(ZOPExpressPicker::pushExpressList(
        *stage.navigation, {current, 1, 3, true, std::nullopt}, [](const ZOPExpress&) {}));
    stage.settle();
    // Shot before any answer is given, since the loading state ends with the first one.
    stage.shoot("account_express_list_loading");
    // The four rows cover types 0 to 3, and the third is out of range as well; its address is made
    // long below so that it has to wrap.
    json rows = json::array({ExpressShotStage::express(1, 1, 0), ExpressShotStage::express(2, 1, 1),
                             ExpressShotStage::express(3, 0, 2), ExpressShotStage::express(4, 1, 3)});
    rows[2]["express"] = "三墩新苑东区2栋1单元101室，靠近振华路的北门，快递请放门卫室旁边的快递柜，谢谢配合";
    stage.succeedLast("zop.c.getExpresses", rows);
    stage.settle(1.0);
    stage.shoot("account_express_list_picker");
    list->setEditing(true, false);
    stage.settle();
    stage.shoot("account_express_list_editing");
}

TEST(Shots, AccountExpressForm) {
    ExpressShotStage stage;
    auto form = std::dynamic_pointer_cast<ZOPAddExpressViewController>(ZOPExpressPicker::pushNewExpress(
        *stage.navigation, 0, false, std::nullopt, [](const ZOPExpress&) {}));
    stage.settle();
    stage.shoot("account_express_form_empty");
    // Saving the empty form raises the alert for the error shot. It is closed again before the
    // form is popped.
    stage.tap(form->saveButton());
    stage.settle(0.5);
    stage.shoot("account_express_form_error");
    stage.alert()->pressButton("确定");
    stage.settle();
    stage.navigation->popViewController(false);
    stage.settle();

    auto edit = std::make_shared<ZOPAddExpressViewController>();
    edit->setTitle("修改收货地址");
    edit->setCurrentExpress(ZOPExpress::fromJSON(ExpressShotStage::express(5, 1, 2)));
    stage.push(edit);
    stage.shoot("account_express_form_filled");
}

TEST(Shots, AccountHouseNumberEditor) {
    ExpressShotStage stage;
    auto editor = std::make_shared<ZOPAddAdressViewController>();
    editor->setCommunityId(1);
    stage.push(editor);
    stage.succeedLast("zop.c.getCommunityPart", json::array({"东区", "西区"}));
    stage.settle(1.0);
    stage.shoot("account_house_number_parts");
    editor->selectPicker();
    stage.settle(1.0);
    stage.type(editor->buildingTF(), "12");
    stage.type(editor->unitTF(), "2");
    stage.type(editor->roomTF(), "1201");
    editor->view()->endEditing(true);
    stage.shoot("account_house_number_filled");
    // Only the room is emptied, so the error in the last shot comes from that one field.
    editor->roomTF().setText("");
    editor->saveAction();
    stage.settle(0.3);
    stage.shoot("account_house_number_error");
}

TEST(Shots, AccountParcelExpressForm) {
    ExpressShotStage stage;
    ZOPPackage parcel;
    parcel.id = 44;
    parcel.community_id = 2;
    auto form = std::make_shared<ZOPPackagesExpressViewController>();
    form->setPackage(parcel);
    stage.push(form);
    // The answer's id matches the parcel's community_id, which lets the form show the community's
    // title.
    stage.succeedLast("zop.l.community", {{"community", {{"id", 2}, {"title", "嘉绿苑"}}}});
    stage.shoot("account_parcel_express_form");
}

}  // namespace
