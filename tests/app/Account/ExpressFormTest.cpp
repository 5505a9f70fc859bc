// The delivery-address form, the house-number editor and the parcel address form, driven as a resident
// would with the server's answers scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Account/Public/ZOPExpressPicker.h"
#include "app/Account/ZOPAddAdressViewController.h"
#include "app/Account/ZOPAddExpressViewController.h"
#include "app/Account/ZOPPackagesExpressViewController.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPMapPickerScreen.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/services/ContactsPicker.h"
#include "platform/services/Permissions.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/views/Window.h"
#include "tests/app/Account/support/ExpressStage.h"

using nlohmann::json;

namespace {

constexpr const char* kAdd = "zop.c.addexpress";
constexpr const char* kEdit = "zop.c.editExpress";
constexpr const char* kParts = "zop.c.getCommunityPart";

// The map point picker as the location screens offer it: records what it was given.
class FakeMapPicker : public ZOPBaseViewController, public ZOPMapPickerScreen {
  public:
    explicit FakeMapPicker(json properties) : properties(std::move(properties)) {}
    void setPickBlock(PickBlock block) override { pick = std::move(block); }
    json properties;
    PickBlock pick;
};

class ExpressForm : public ::testing::Test {
  protected:
    ~ExpressForm() override { ZOPScreenRegistry::shared().resetForTesting(); }

    ZOPAddExpressViewController& openNew(const std::optional<ZOPPoi>& poi = std::nullopt) {
        auto form = ZOPExpressPicker::pushNewExpress(
            *stage.navigation, 3, false, poi,
            [this](const ZOPExpress& express) { stage.picked.push_back(express); });
        stage.settle();
        stage.window->layoutIfNeeded();
        return dynamic_cast<ZOPAddExpressViewController&>(*form);
    }
    ZOPAddExpressViewController& openEdit(const json& express) {
        auto form = std::make_shared<ZOPAddExpressViewController>();
        form->setTitle("修改收货地址");
        form->setCurrentExpress(ZOPExpress::fromJSON(express));
        form->setPartnerId(3);
        form->setResult([this](const ZOPExpress& saved) { stage.picked.push_back(saved); });
        stage.push(form);
        return *form;
    }
    static ZOPPoi poi(bool community) {
        return *ZOPPoi::fromJSON(accounttest::ExpressStage::point(community));
    }

    accounttest::ExpressStage stage;
};

TEST_F(ExpressForm, EveryProblemComesInOneAlertAndNothingIsSent) {
    auto& form = openNew();
    stage.type(form.mobileField(), "1381234");
    stage.tap(form.saveButton());
    auto alert = stage.alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "地址信息有误");
    EXPECT_EQ(alert->message(), "收货人姓名不能为空\n手机号码格式不正确\n小区不能为空\n详细地址不能为空");
    EXPECT_TRUE(stage.calls(kAdd).empty());
}

// The phone field's Done (a keyboard's Return) sends the form as its save button does: a form that lacks
// something says what, a filled one is sent.
TEST_F(ExpressForm, ReturnInThePhoneFieldSendsTheForm) {
    auto& partial = openNew();
    stage.type(partial.mobileField(), "1381234");
    ASSERT_TRUE(host::TestDriver::pressReturn());
    ASSERT_NE(stage.alert(), nullptr);
    EXPECT_EQ(stage.alert()->title(), "地址信息有误");
    EXPECT_TRUE(stage.calls(kAdd).empty());
    stage.alert()->pressButton("确定");
    stage.settle();

    auto& filled = openNew(poi(false));
    stage.type(filled.nameField(), "王五");
    stage.type(filled.mobileField(), "13911112222");
    ASSERT_TRUE(host::TestDriver::pressReturn());
    EXPECT_EQ(stage.alert(), nullptr);
    ASSERT_EQ(stage.calls(kAdd).size(), 1u);
    EXPECT_EQ(stage.calls(kAdd).back()->body["mobile"], "13911112222");
}

TEST_F(ExpressForm, APresetPlaceFillsTheDetailAndSaveIsHeldWhileSending) {
    auto& form = openNew(poi(false));
    EXPECT_EQ(form.communityLabel().text(), "翠苑一区服务点");
    EXPECT_EQ(form.textView().text(), "文二西路100号");
    EXPECT_EQ(form.textView().placeholder(), "请输入详细的地址信息");
    stage.type(form.nameField(), "王五");
    stage.type(form.mobileField(), "13911112222");
    stage.tap(form.saveButton());
    stage.tap(form.saveButton());
    ASSERT_EQ(stage.calls(kAdd).size(), 1u) << "a second tap while saving sends nothing";
    const json& body = stage.calls(kAdd).back()->body;
    EXPECT_EQ(body["express"], "翠苑一区服务点文二西路100号");
    EXPECT_EQ(body["communityId"], 1);
    EXPECT_EQ(body["poi"], "B0FFDEMO1A");
    EXPECT_EQ(body["name"], "王五");
    EXPECT_FALSE(body.contains("room")) << "no house number without a room";
    stage.failLast(kAdd);
    EXPECT_TRUE(stage.picked.empty());
    EXPECT_FALSE(form.isSaving());
    stage.tap(form.saveButton());
    ASSERT_EQ(stage.calls(kAdd).size(), 2u) << "a failed save can be tried again";
    stage.succeedLast(kAdd, accounttest::ExpressStage::express(8, 1));
    ASSERT_EQ(stage.picked.size(), 1u);
    EXPECT_EQ(stage.picked[0].id, 8);
    EXPECT_EQ(stage.top(), &form) << "the form never leaves by itself";
}

TEST_F(ExpressForm, AnEditedAddressIsSentWithItsIdAndHouseNumber) {
    auto& form = openEdit(accounttest::ExpressStage::express(5, 1, 1));
    EXPECT_EQ(form.textView().text(), "东区3栋2单元305室") << "the point's name is cut from the front";
    EXPECT_EQ(form.mobileField().text(), "13800000000");
    EXPECT_EQ(form.expressType(), 1);
    stage.tap(form.saveButton());
    ASSERT_EQ(stage.calls(kEdit).size(), 1u);
    const json& body = stage.calls(kEdit).back()->body;
    EXPECT_EQ(body["expressId"], 5);
    EXPECT_EQ(body["partnerId"], 3);
    EXPECT_EQ(body["express"], "翠苑一区东区3栋2单元305室");
    EXPECT_EQ(body["part"], "东区");
    EXPECT_EQ(body["building"], "3");
    EXPECT_EQ(body["unit"], 2);
    EXPECT_EQ(body["room"], 305);
    EXPECT_EQ(body["expressType"], 1);
}

// An address at a point that is no community keeps what the resident wrote after the point's name: saved
// again unchanged it is sent as it was, never with the point's own address in its place. One whose text does
// not begin with the point's name opens with an empty detail, not with the point's address either.
TEST_F(ExpressForm, AChangedAddressKeepsItsOwnDetail) {
    struct Case {
        const char* name;
        std::string text;
        std::string detail;
    };
    const auto point = accounttest::ExpressStage::point(false)["name"].get<std::string>();
    const Case cases[] = {
        {"written as the form writes it", point + "西区9栋3单元502室，放门卫室",
         "西区9栋3单元502室，放门卫室"},
        {"written otherwise", "翠苑一区西区9栋3单元502室", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json express = accounttest::ExpressStage::express(5, 1, 3);
        express["express"] = c.text;
        express["poi"] = "B0FFDEMO1A";
        express["poiInfo"] = accounttest::ExpressStage::point(false);
        auto& form = openEdit(express);
        EXPECT_EQ(form.communityLabel().text(), point);
        EXPECT_EQ(form.textView().text(), c.detail);
        EXPECT_FALSE(form.textView().isFirstResponder()) << "the detail was not touched";
        if (c.detail.empty()) continue;
        stage.tap(form.saveButton());
        ASSERT_FALSE(stage.calls(kEdit).empty());
        const json& body = stage.calls(kEdit).back()->body;
        EXPECT_EQ(body["express"], c.text);
        EXPECT_EQ(body["poi"], "B0FFDEMO1A");
        EXPECT_EQ(body["room"], 305);
    }
}

// By keys: Escape asks before the typing is lost; the focus arrives on 继续编辑, never on 退出编辑, so that
// Return there keeps the form and its typing; Escape on the question keeps them too. The label sheet takes
// the focus on its wheel, Return there takes the label and the focus is back on the label's row.
TEST_F(ExpressForm, ByKeysNeitherReturnNorEscapeOnTheQuestionThrowsTheTypingAway) {
    using Key = host::TestDriver::DesktopKey;
    host::Arrival::reset();
    host::KeyFocus::pointerPressed();
    auto& form = openNew();
    const auto frames = [&] {
        for (int i = 0; i < 10; ++i) {
            stage.settle(0.1);
            host::TestDriver::followFocus();
        }
    };
    frames();
    stage.type(form.nameField(), "王小红");
    for (const Key answer : {Key::Return, Key::Escape}) {
        SCOPED_TRACE(answer == Key::Return ? "Return" : "Escape");
        ASSERT_TRUE(host::KeyFocus::focus(form.nameField(), true));
        frames();
        ASSERT_TRUE(host::TestDriver::pressKey(Key::Escape));
        frames();
        auto alert = stage.alert();
        ASSERT_NE(alert, nullptr) << "Escape left without asking";
        EXPECT_EQ(alert->title(), "您有尚未保存的地址信息");
        ui::View* focused = host::KeyFocus::focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(host::ViewRoles::name(*focused), "继续编辑");
        EXPECT_EQ(host::KeyFocus::moved(), focused) << "the ring is not drawn where the focus is";
        ASSERT_TRUE(host::TestDriver::pressKey(answer));
        frames();
        EXPECT_EQ(stage.alert(), nullptr);
        EXPECT_EQ(stage.top(), &form) << "the form was left";
        EXPECT_EQ(form.nameField().text(), "王小红");
        EXPECT_EQ(host::KeyFocus::focused(), &form.nameField()) << "the focus did not come back to the name";
    }
    // The label sheet: on its wheel, Return takes the row it rests on.
    ASSERT_TRUE(host::KeyFocus::focus(form.markButton(), true));
    frames();
    ASSERT_TRUE(host::TestDriver::pressKey(Key::Return));
    frames();
    ui::View* sheet = host::ViewGeometry::modalInFront(*stage.window);
    ASSERT_NE(sheet, nullptr) << "the label sheet did not open";
    EXPECT_EQ(host::ViewRoles::name(*sheet), "标签");
    ASSERT_NE(dynamic_cast<ui::PickerView*>(host::KeyFocus::focused()->superview()), nullptr)
        << "the focus is not on the wheel";
    dynamic_cast<ui::PickerView*>(host::KeyFocus::focused()->superview())->selectRow(2, 0, false);
    ASSERT_TRUE(host::TestDriver::pressKey(Key::Return));
    frames();
    EXPECT_EQ(host::ViewGeometry::modalInFront(*stage.window), nullptr);
    EXPECT_EQ(host::KeyFocus::focused(), &form.markButton());
    EXPECT_EQ(host::KeyFocus::moved(), &form.markButton()) << "the ring is not drawn on the label's row";
}

TEST_F(ExpressForm, LeavingAsksOnlyWhenEntriesWouldBeLost) {
    auto leaveAsks = [&](ZOPAddExpressViewController& form) {
        form.rq_popBack();
        stage.settle();
        auto alert = stage.alert();
        if (!alert) return false;
        EXPECT_EQ(alert->title(), "您有尚未保存的地址信息");
        alert->pressButton("退出编辑");
        stage.settle();
        return true;
    };
    EXPECT_FALSE(leaveAsks(openNew())) << "an untouched new form";
    auto& own = openNew();
    stage.type(own.mobileField(), "13800000000");
    EXPECT_FALSE(leaveAsks(own)) << "only the resident's own number";
    auto& labelled = openNew();
    labelled.setExpressType(2);
    EXPECT_TRUE(leaveAsks(labelled));
    EXPECT_FALSE(leaveAsks(openEdit(accounttest::ExpressStage::express(5, 1))));
    auto& named = openEdit(accounttest::ExpressStage::express(5, 1));
    stage.type(named.nameField(), "王五");
    EXPECT_TRUE(leaveAsks(named));
    json elsewhere = accounttest::ExpressStage::express(5, 1);
    elsewhere["express"] = "杭州翠苑一区3栋";
    auto& moved = openEdit(elsewhere);
    EXPECT_EQ(moved.textView().text(), "");
    EXPECT_TRUE(leaveAsks(moved)) << "an address whose text does not start with its point";
    EXPECT_EQ(stage.top(), stage.root.get());

    auto& kept = openNew();
    kept.setExpressType(1);
    kept.rq_popBack();
    stage.settle();
    ASSERT_NE(stage.alert(), nullptr);
    EXPECT_EQ(stage.alert()->buttonTitleAtIndex(stage.alert()->defaultButtonIndex()), "继续编辑")
        << "Return keeps the typing";
    stage.alert()->pressButton("继续编辑");
    stage.settle();
    EXPECT_EQ(stage.top(), &kept);
}

TEST_F(ExpressForm, AContactNumberIsCleanedAndOnlyAMobileNumberIsTaken) {
    services::Permissions::shared().setStatusForTesting(services::PermissionKind::Contacts,
                                                        services::AuthorizationStatus::Authorized);
    auto& form = openNew();
    auto& picker = services::ContactsPicker::shared();
    stage.tap(form.addMobileButton());
    stage.settle();
    ASSERT_TRUE(picker.isPresented());
    picker.choose("张三", "138 1234 5678");
    stage.settle(0.2);
    EXPECT_EQ(form.mobileField().text(), "");
    EXPECT_EQ(stage.windowHud(), "请选择正确的手机号码");
    ASSERT_TRUE(picker.isPresented()) << "the picker stays for another choice";
    {
        const auto& layers = ui::Window::keyWindow()->subviews();
        const auto depth = [&](const ui::View* view) {
            return std::find_if(layers.begin(), layers.end(),
                                [&](const auto& v) { return v.get() == view; }) -
                   layers.begin();
        };
        const auto hud = getExistHUD(*ui::Window::keyWindow());
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(picker.sheet(), nullptr);
        EXPECT_GT(depth(hud.get()), depth(picker.sheet().get())) << "the message is drawn over the picker";
    }
    picker.choose("张三", "+86138-1234-5678");
    stage.settle();
    EXPECT_EQ(form.mobileField().text(), "13812345678");
    EXPECT_FALSE(picker.isPresented());

    stage.settle(2.0);  // the message has gone
    services::Permissions::shared().setStatusForTesting(services::PermissionKind::Contacts,
                                                        services::AuthorizationStatus::Denied);
    const int asked = picker.picksAsked();
    stage.tap(form.addMobileButton());
    stage.settle();
    EXPECT_EQ(picker.picksAsked(), asked);
}

TEST_F(ExpressForm, ThePhoneFieldTakesElevenDigitsAndNoMore) {
    auto& form = openNew();
    stage.type(form.mobileField(), "1381234567");
    EXPECT_EQ(stage.typeKeys(form.mobileField(), "890"), "13812345678");
    EXPECT_EQ(stage.typeKeys(form.nameField(), "abcdefghijkl"), "abcdefghijkl") << "only the phone";
}

TEST_F(ExpressForm, APickedPointResetsTheDetailAndACommunityTakesItsHouseNumberFromTheEditor) {
    FakeMapPicker* shown = nullptr;
    ZOPScreenRegistry::shared().registerScreen(ZOPMapPickerScreen::kClassName, [&](const json& properties) {
        auto picker = std::make_shared<FakeMapPicker>(properties);
        shown = picker.get();
        return picker;
    });
    auto& form = openNew(poi(false));
    form.textView().resignFirstResponder();
    stage.tap(form.communityButton());
    stage.settle();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(stage.top(), shown);
    EXPECT_EQ(shown->properties["partnerId"], 3);
    EXPECT_EQ(shown->properties["hideCity"], false);
    shown->pick(poi(true));
    stage.settle();
    EXPECT_EQ(stage.top(), &form);
    EXPECT_EQ(form.communityLabel().text(), "翠苑一区");
    EXPECT_EQ(form.textView().text(), "");
    EXPECT_EQ(form.textView().placeholder(), "楼 栋 单元");

    EXPECT_FALSE(form.textView().becomeFirstResponder()) << "a community's detail is not typed";
    stage.settle();
    auto* editor = dynamic_cast<ZOPAddAdressViewController*>(stage.top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->communityId(), 1);
    stage.succeedLast(kParts, json::array({"zop_default_part_key"}));
    stage.type(editor->buildingTF(), "3");
    stage.type(editor->roomTF(), "101");
    editor->saveAction();
    stage.settle();
    EXPECT_EQ(stage.top(), &form);
    EXPECT_EQ(form.textView().text(), "3栋1单元101室");
    EXPECT_EQ(form.houseNumber().room, 101);
    EXPECT_EQ(form.houseNumber().unit, 1);
}

// The community and label rows are buttons named by their titles: a screen reader reads what each shows (the
// chosen place, the chosen label's picture) after the name, and nothing while nothing is chosen.
TEST_F(ExpressForm, ARowReadsWhatItShowsAfterItsName) {
    auto& form = openNew();
    form.textView().resignFirstResponder();
    EXPECT_EQ(host::ViewRoles::name(form.communityButton()), "收货地址");
    EXPECT_EQ(host::ViewRoles::description(form.communityButton()), "");
    EXPECT_EQ(host::ViewRoles::name(form.markButton()), "标签");
    EXPECT_EQ(host::ViewRoles::description(form.markButton()), "");
    form.setPoi(poi(true));
    EXPECT_EQ(host::ViewRoles::description(form.communityButton()), "翠苑一区");
    const std::vector<std::pair<std::int64_t, std::string>> labels = {
        {1, "家"}, {2, "公司"}, {3, "学校"}, {0, ""}};
    for (const auto& [type, shown] : labels) {
        form.setExpressType(type);
        EXPECT_EQ(host::ViewRoles::description(form.markButton()), shown) << type;
    }
}

TEST_F(ExpressForm, TheDetailWaitsForAPoint) {
    auto& form = openNew();
    EXPECT_FALSE(form.textView().becomeFirstResponder());
    stage.settle(0.2);
    EXPECT_EQ(accounttest::AccountStage::hudText(*form.view()), "请选择小区");
}

class HouseNumberEditor : public ::testing::Test {
  protected:
    ZOPAddAdressViewController& open(const std::string& building = "") {
        auto editor = std::make_shared<ZOPAddAdressViewController>();
        editor->setCommunityId(1);
        editor->setBuilding(building);
        if (!building.empty()) {
            editor->setPart("西区");
            editor->setUnit(2);
            editor->setRoom(1201);
        }
        editor->setResult([this](const std::string& text, const std::string& part,
                                 const std::string& building, std::int64_t unit, std::int64_t room) {
            results.push_back({text, part, building, std::to_string(unit), std::to_string(room)});
        });
        stage.push(editor);
        return *editor;
    }
    accounttest::ExpressStage stage;
    std::vector<std::vector<std::string>> results;
};

// By keys: the part's sheet, over the editor as it opens and each time its row opens it, is announced by
// what it asks and takes the focus on its wheel; Return takes the part shown, as "确定" does; Escape cancels
// it as "取消" does, and the focus goes back to the part's row.
TEST_F(HouseNumberEditor, ThePartsSheetIsChosenOnByKeys) {
    using Key = host::TestDriver::DesktopKey;
    host::Arrival::reset();
    host::KeyFocus::pointerPressed();
    auto& editor = open();
    stage.succeedLast(kParts, json::array({"东区", "西区"}));
    // A second of the frames the window draws while the sheet moves, sixty a second.
    const auto frames = [&] {
        for (int i = 0; i < 60; ++i) {
            stage.settle(1.0 / 60);
            host::TestDriver::followFocus();
        }
    };
    const auto sheetTakesTheKeys = [&] {
        ui::View* sheet = host::ViewGeometry::modalInFront(*stage.window);
        ASSERT_NE(sheet, nullptr) << "the parts sheet keeps no keys";
        EXPECT_EQ(sheet, editor.selectBackView());
        EXPECT_EQ(host::ViewRoles::name(*sheet), "苑/区");
        ASSERT_NE(host::KeyFocus::focused(), nullptr);
        EXPECT_EQ(host::KeyFocus::focused()->superview(), editor.pickerView())
            << "the focus is not on the wheel";
    };
    frames();
    sheetTakesTheKeys();
    editor.pickerView()->selectRow(1, 0, false);
    EXPECT_TRUE(host::TestDriver::pressKey(Key::Escape));
    frames();
    EXPECT_EQ(editor.selectBackView(), nullptr) << "Escape left the sheet";
    EXPECT_EQ(editor.partLabel().text(), "东区") << "Escape chose";

    ASSERT_TRUE(host::KeyFocus::focus(editor.selectPartBt(), true));
    frames();
    EXPECT_TRUE(host::TestDriver::pressKey(Key::Return));
    frames();
    sheetTakesTheKeys();
    editor.pickerView()->selectRow(1, 0, false);
    EXPECT_TRUE(host::TestDriver::pressKey(Key::Return));
    frames();
    EXPECT_EQ(editor.partLabel().text(), "西区");
    EXPECT_EQ(editor.selectBackView(), nullptr);

    ASSERT_TRUE(host::KeyFocus::focus(editor.selectPartBt(), true));
    frames();
    frames();
    EXPECT_TRUE(host::TestDriver::pressKey(Key::Return));
    frames();
    sheetTakesTheKeys();
    EXPECT_TRUE(host::TestDriver::pressKey(Key::Escape));
    frames();
    EXPECT_EQ(editor.selectBackView(), nullptr) << "Escape left the sheet";
    EXPECT_EQ(editor.partLabel().text(), "西区") << "Escape forgot the part chosen";
    EXPECT_EQ(host::KeyFocus::focused(), &editor.selectPartBt()) << "the focus is not back on the part's row";
    EXPECT_EQ(host::KeyFocus::moved(), &editor.selectPartBt()) << "its ring is not drawn";
    host::Arrival::reset();
}

TEST_F(HouseNumberEditor, APartIsPickedFirstAndEntriesAreCheckedInOrder) {
    auto& editor = open();
    ASSERT_EQ(stage.calls(kParts).size(), 1u);
    EXPECT_EQ(stage.calls(kParts).back()->body["communityId"], 1);
    stage.succeedLast(kParts, json::array({"东区", "西区"}));
    EXPECT_FALSE(editor.selectPartBt().isHidden());
    ASSERT_NE(editor.selectBackView(), nullptr);
    EXPECT_EQ(editor.selectBackView()->frame().minY(), 0) << "the picker slid up";
    editor.cancelPickerView();
    stage.settle();
    EXPECT_EQ(editor.partLabel().text(), "东区") << "cancelling before any choice shows the first part";
    EXPECT_EQ(editor.selectBackView(), nullptr);

    editor.partLabel().setText("");
    editor.saveAction();
    EXPECT_EQ(accounttest::AccountStage::hudText(*editor.view()), "请填写所在苑");
    editor.selectGardens();
    stage.settle();
    editor.pickerView()->selectRow(1, 0, false);
    editor.selectPicker();
    stage.settle();
    EXPECT_EQ(editor.partLabel().text(), "西区");
    EXPECT_EQ(editor.indexRow(), 1);
    stage.type(editor.buildingTF(), "b12");
    stage.settle(0.1);
    EXPECT_EQ(editor.buildingTF().text(), "B12");
    stage.type(editor.unitTF(), "0");
    stage.type(editor.roomTF(), "123456");
    stage.settle(0.1);
    EXPECT_EQ(editor.roomTF().text(), "12345");
    editor.saveAction();
    stage.settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::vector<std::string>{"西区苑B12栋0单元12345室", "西区", "B12", "1", "12345"}));
    EXPECT_EQ(stage.top(), stage.root.get());
}

TEST_F(HouseNumberEditor, WithoutPartsTheBuildingTakesTheFocusAndNoPartIsAsked) {
    auto& editor = open();
    stage.succeedLast(kParts, json::array());
    EXPECT_TRUE(editor.selectPartBt().isHidden());
    EXPECT_EQ(editor.selectBackView(), nullptr);
    stage.settle(0.6);
    EXPECT_TRUE(editor.buildingTF().isFirstResponder());
    stage.type(editor.buildingTF(), "0");
    editor.saveAction();
    EXPECT_EQ(accounttest::AccountStage::hudText(*editor.view()), "请填写所在栋");
    stage.type(editor.buildingTF(), "00");
    editor.saveAction();
    EXPECT_EQ(accounttest::AccountStage::hudText(*editor.view()), "请填写所在房间");
    EXPECT_TRUE(results.empty());
}

TEST_F(HouseNumberEditor, AStoredHouseNumberIsShownAgain) {
    auto& editor = open("12");
    EXPECT_EQ(editor.partLabel().text(), "西区");
    EXPECT_EQ(editor.buildingTF().text(), "12");
    EXPECT_EQ(editor.unitTF().text(), "2");
    EXPECT_EQ(editor.roomTF().text(), "1201");
}

// Reopened on a stored part, the part's wheel opens on that part, and cancelling it keeps it; by keys too.
TEST_F(HouseNumberEditor, TheWheelOpensOnTheStoredPartAndCancellingKeepsIt) {
    using Key = host::TestDriver::DesktopKey;
    auto& editor = open("12");
    stage.succeedLast(kParts, json::array({"东区", "西区"}));
    ASSERT_NE(editor.pickerView(), nullptr);
    EXPECT_EQ(editor.pickerView()->selectedRowInComponent(0), 1) << "the wheel opened on the first part";
    editor.cancelPickerView();
    stage.settle();
    EXPECT_EQ(editor.partLabel().text(), "西区") << "cancelling changed the stored part";

    editor.selectGardens();
    stage.settle();
    ASSERT_NE(editor.pickerView(), nullptr);
    EXPECT_EQ(editor.pickerView()->selectedRowInComponent(0), 1);
    EXPECT_TRUE(host::TestDriver::pressKey(Key::Escape));
    stage.settle();
    EXPECT_EQ(editor.selectBackView(), nullptr);
    EXPECT_EQ(editor.partLabel().text(), "西区");
    editor.saveAction();
    stage.settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::vector<std::string>{"西区苑12栋2单元1201室", "西区", "12", "2", "1201"}));
}

class ParcelForm : public ::testing::Test {
  protected:
    ZOPPackagesExpressViewController& open(std::int64_t communityId) {
        ZOPPackage parcel;
        parcel.id = 44;
        parcel.community_id = communityId;
        parcel.poi = "B0FFDEMO2";
        auto form = std::make_shared<ZOPPackagesExpressViewController>();
        form->setPackage(parcel);
        form->setResult([this](const ZOPExpress& express) { stage.picked.push_back(express); });
        stage.push(form);
        return *form;
    }
    accounttest::ExpressStage stage;
};

TEST_F(ParcelForm, TheCurrentCommunityNeedsNoRequest) {
    ZOPPoi current = *ZOPPoi::fromJSON(accounttest::ExpressStage::point(true));
    current.community = *ZOPCommunity::fromJSON({{"id", 1}, {"title", "翠苑一区"}});
    ZOPSettings::sharedInstance().setPoi(current);
    stage.settle();
    auto& form = open(ZOPSettings::sharedInstance().communityId());
    EXPECT_TRUE(stage.calls("zop.l.community").empty());
    EXPECT_EQ(form.communityLabel().text(), "翠苑一区");
    EXPECT_EQ(form.mobileField().text(), "13800000000");
}

TEST_F(ParcelForm, ThePhoneFieldTakesElevenDigitsAndNoMore) {
    auto& form = open(2);
    stage.type(form.mobileField(), "");
    EXPECT_EQ(stage.typeKeys(form.mobileField(), "13812345678901"), "13812345678");
}

TEST_F(ParcelForm, AnotherCommunityIsLoadedAndSaveSendsTheParcelsPlaceOnce) {
    auto& form = open(2);
    ASSERT_EQ(stage.calls("zop.l.community").size(), 1u);
    EXPECT_EQ(stage.calls("zop.l.community").back()->body["communityId"], 2);
    stage.succeedLast("zop.l.community", {{"community", {{"id", 2}, {"title", "嘉绿苑"}}}});
    EXPECT_EQ(form.communityLabel().text(), "嘉绿苑");

    stage.type(form.nameField(), "欧阳小明五六");
    form.saveExpress();
    ASSERT_NE(stage.alert(), nullptr);
    EXPECT_EQ(stage.alert()->message(), "收货人姓名不能超过5个字\n详细地址不能为空");
    stage.alert()->pressButton("确定");
    stage.settle();

    stage.type(form.nameField(), "欧阳小明五");
    form.chooseHuhao();
    stage.settle();
    auto* editor = dynamic_cast<ZOPAddAdressViewController*>(stage.top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->communityId(), 2);
    stage.succeedLast(kParts, json::array({"zop_default_part_key"}));
    stage.type(editor->buildingTF(), "8");
    stage.type(editor->roomTF(), "602");
    editor->saveAction();
    stage.settle();
    EXPECT_EQ(form.huhaoLabel().text(), "8栋1单元602室");

    form.saveExpress();
    form.saveExpress();
    ASSERT_EQ(stage.calls(kAdd).size(), 1u);
    const json& body = stage.calls(kAdd).back()->body;
    EXPECT_EQ(body["express"], "嘉绿苑8栋1单元602室");
    EXPECT_EQ(body["communityId"], 2);
    EXPECT_EQ(body["poi"], "B0FFDEMO2");
    EXPECT_EQ(body["expressType"], 0);
    EXPECT_EQ(body["room"], 602);
    stage.succeedLast(kAdd, accounttest::ExpressStage::express(9, 1));
    ASSERT_EQ(stage.picked.size(), 1u);
    EXPECT_EQ(stage.top(), &form) << "the opener closes the form";
}

}  // namespace
