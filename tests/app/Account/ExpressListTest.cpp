// The delivery-address list as a management screen and as the ordering screens' picker, with the server's
// answers scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Account/Public/ZOPExpressPicker.h"
#include "app/Account/ZOPAddExpressViewController.h"
#include "app/Account/ZOPExpressCell.h"
#include "app/Account/ZOPExpressesController.h"
#include "app/Account/ZOPPackagesExpressViewController.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/Accessibility.h"
#include "tests/app/Account/support/ExpressStage.h"

using nlohmann::json;

namespace {

// Drives the address list from its opening through ZOPExpressPicker::pushExpressList and checks
// what it asks the server, what its rows show and what it hands to its caller. The list tests call
// the fixture's open(), answer the waiting request with succeedLast or failLast, and then tap,
// swipe or edit rows. Addresses handed over gather in stage.picked, and stage.top() tells whether
// the list is still on screen. The answer has to come before a row is touched, because the rows
// are made from it.
constexpr const char* kList = "zop.c.getExpresses";
constexpr const char* kParcelList = "zop.l.getPackageExpress";
constexpr const char* kDelete = "zop.c.deleteExpress";

// Googletest builds a new fixture for each TEST_F, so the stage starts fresh there. Inside one
// test it is shared: answered requests stay in stage.calls(), and picks pile up until the test
// clears them.
class ExpressList : public ::testing::Test {
  protected:
    // With picker false the result is left default-constructed, and that is what makes the screen
    // a management list. The local pointer ends with this method, so the returned reference is
    // good only while the navigation stack keeps the list; don't use it after the list was popped.
    ZOPExpressesController& open(ZOPExpressPicker::Options options, bool picker = true) {
        ZOPExpressPicker::Result result;
        if (picker) result = [this](const ZOPExpress& express) { stage.picked.push_back(express); };
        auto list =
            ZOPExpressPicker::pushExpressList(*stage.navigation, std::move(options), std::move(result));
        stage.settle();
        stage.window->layoutIfNeeded();
        return dynamic_cast<ZOPExpressesController&>(*list);
    }
    // Ids count up from 1 in the order given: rows({0, 1}) makes id 1 out of range at row 0 and id
    // 2 deliverable at row 1. The tests read a picked id back to a row this way.
    static json rows(std::initializer_list<std::int64_t> deliverable) {
        json list = json::array();
        std::int64_t id = 1;
        for (auto d : deliverable) list.push_back(accounttest::ExpressStage::express(id++, d));
        return list;
    }
    // The local handle is dropped on return, so the reference lasts only while the table itself
    // holds the cell. The tests look the cell up again for each use instead of storing it.
    ZOPExpressCell& cell(ZOPExpressesController& list, std::int64_t row) {
        auto shown = list.tableView().cellForRow(ui::IndexPath{0, row});
        EXPECT_NE(shown, nullptr);
        return dynamic_cast<ZOPExpressCell&>(*shown);
    }
    // Compares identity, so another controller of the same class on top would not pass.
    bool listShown(const ZOPExpressesController& list) const { return stage.top() == &list; }

    accounttest::ExpressStage stage;
};

TEST_F(ExpressList, APickerAsksTheServerForTheShopAndCityAndHandsOverAPickableRow) {
    // The options go by position: address in use, city, shop, whether an order is being placed,
    // parcel. Here that is city 1 and shop 3, which come back below as cityId and partnerId.
    auto& list = open({std::nullopt, 1, 3, true, std::nullopt});
    ASSERT_EQ(stage.calls(kList).size(), 1u);
    const json& body = stage.calls(kList).back()->body;
    EXPECT_EQ(body["partnerId"], 3);
    EXPECT_EQ(body["cityId"], 1);
    EXPECT_EQ(body["deliverable"], 0);
    // The first page starts at offset 0 and asks for ten rows; the paging test further down builds
    // its full page from the same ten.
    EXPECT_EQ(body["offset"], 0);
    EXPECT_EQ(body["limit"], 10);
    stage.succeedLast(kList, rows({0, 1}));
    stage.window->layoutIfNeeded();

    // Row 0 has deliverable 0 and a city was given, so it carries the out-of-range mark; row 1
    // does not.
    EXPECT_FALSE(cell(list, 0).undeliveLabel().isHidden());
    EXPECT_TRUE(cell(list, 1).undeliveLabel().isHidden());
    list.tableView().tapRow(ui::IndexPath{0, 0});  // out of range: refused without a word
    stage.settle();
    EXPECT_TRUE(stage.picked.empty());
    EXPECT_TRUE(listShown(list));
    list.tableView().tapRow(ui::IndexPath{0, 1});
    stage.settle();
    ASSERT_EQ(stage.picked.size(), 1u);
    EXPECT_EQ(stage.picked[0].id, 2);
    EXPECT_EQ(stage.top(), stage.root.get()) << "the list pops itself";
}

TEST_F(ExpressList, WithoutACityEveryRowCanBePickedAndNoneIsMarked) {
    // Default options name no city, so the row's deliverable 0 counts for nothing: it gets no mark
    // and a tap hands it over.
    auto& list = open({});
    stage.succeedLast(kList, rows({0}));
    stage.window->layoutIfNeeded();
    EXPECT_TRUE(cell(list, 0).undeliveLabel().isHidden());
    list.tableView().tapRow(ui::IndexPath{0, 0});
    stage.settle();
    ASSERT_EQ(stage.picked.size(), 1u);
}

TEST_F(ExpressList, TheAddressInUseShowsTheSelectedMark) {
    // Id 2 is the id rows() gives to the second row, so only row 1 may carry the mark.
    auto current = ZOPExpress::fromJSON(accounttest::ExpressStage::express(2, 1));
    auto& list = open({current, 1, 0, true, std::nullopt});
    stage.succeedLast(kList, rows({1, 1}));
    stage.window->layoutIfNeeded();
    EXPECT_EQ(cell(list, 0).accessoryView(), nullptr);
    EXPECT_NE(cell(list, 1).accessoryView(), nullptr);
    // Each row is one choice, the marked one read as chosen.
    EXPECT_EQ(host::ViewRoles::kind(cell(list, 0)), host::AccessKind::RadioButton);
    EXPECT_FALSE(host::ViewRoles::isChecked(cell(list, 0)));
    EXPECT_TRUE(host::ViewRoles::isChecked(cell(list, 1)));
}

TEST_F(ExpressList, BackHandsTheFirstDeliverableRowOnlyWhenNoAddressIsInUse) {
    // handed is the id that going back must hand over, or nullopt for nothing. With {0, 1, 1} the
    // first deliverable row is the second one, hence id 2 and not 3.
    struct Case {
        bool current;
        // The values behind this list live as long as cases does, since initializing the member
        // from braces extends them as binding a reference would. The loop can therefore still read
        // them.
        std::initializer_list<std::int64_t> deliverable;
        std::optional<std::int64_t> handed;
    } cases[] = {
        {false, {0, 1, 1}, 2},
        {false, {0, 0}, std::nullopt},  // the caller keeps its former address
        {true, {1, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        stage.picked.clear();
        std::optional<ZOPExpress> current;
        // Id 9 is not among the rows loaded below, which have ids 1 and 2. An address in use thus
        // stops the handover even when the list does not show it.
        if (c.current) current = ZOPExpress::fromJSON(accounttest::ExpressStage::express(9, 1));
        auto& list = open({current, 1, 0, true, std::nullopt});
        stage.succeedLast(kList, rows(c.deliverable));
        // The pop may destroy the list, so the checks after this line look only at the stage.
        list.rq_popBack();
        stage.settle();
        EXPECT_EQ(stage.top(), stage.root.get());
        if (c.handed) {
            ASSERT_EQ(stage.picked.size(), 1u);
            EXPECT_EQ(stage.picked[0].id, *c.handed);
        } else {
            EXPECT_TRUE(stage.picked.empty());
        }
    }
}

TEST_F(ExpressList, AManagementListNeitherPicksNorHandsOver) {
    // No callback is installed, so stage.picked could not fill and is not checked. What shows here
    // is that the tap leaves the list on top and that going back still pops it.
    auto& list = open({}, false);
    stage.succeedLast(kList, rows({1}));
    list.tableView().tapRow(ui::IndexPath{0, 0});
    stage.settle();
    EXPECT_TRUE(listShown(list));
    list.rq_popBack();
    stage.settle();
    EXPECT_EQ(stage.top(), stage.root.get());
}

// The keys stop at a row only where a tap on it does something: a row a picker can hand over, or any row
// while editing; not a row out of the shop's range, nor any row of the management list outside editing.
TEST_F(ExpressList, TheKeysStopOnlyAtTheRowsATapActsOn) {
    // outOfRangeStop is the expectation for row 0 (deliverable 0), inRangeStop the one for row 1
    // (deliverable 1). A cityId of 0 stands for no city, which is why both rows stop the keys in
    // the second case.
    struct Case {
        const char* what;
        bool picker;
        std::int64_t cityId;
        bool editing;
        bool outOfRangeStop;
        bool inRangeStop;
    } cases[] = {
        {"picker for a city", true, 1, false, false, true},
        {"picker without a city", true, 0, false, true, true},
        {"management list", false, 1, false, false, false},
        {"management list editing", false, 1, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& list = open({std::nullopt, c.cityId, 0, true, std::nullopt}, c.picker);
        stage.succeedLast(kList, rows({0, 1}));
        // Edit mode is set before the layout, so the focus checks see the cells in the mode under
        // test.
        list.setEditing(c.editing, false);
        stage.window->layoutIfNeeded();
        EXPECT_EQ(host::FocusChain::takesFocus(cell(list, 0)), c.outOfRangeStop);
        EXPECT_EQ(host::FocusChain::takesFocus(cell(list, 1)), c.inRangeStop);
        // Pops directly instead of through rq_popBack(), which in a picker would hand over the
        // deliverable row. Without a pop the lists of the four cases would stack up.
        stage.navigation->popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(ExpressList, AShortPageEndsPagingAndAFailedFirstPageLeavesTheListEmpty) {
    auto& list = open({});
    json ten = json::array();
    // Ten rows fill the limit exactly, so more may follow: the page moves from 0 to 1 and the
    // footer stays open.
    for (int i = 1; i <= 10; ++i) ten.push_back(accounttest::ExpressStage::express(i, 1));
    stage.succeedLast(kList, ten);
    EXPECT_EQ(list.page(), 1);
    EXPECT_NE(list.refreshFooter().state(), ui::RefreshState::NoMoreData);
    // The offset is the page times the limit, 1 * 10 = 10.
    list.loadData(list.page());
    EXPECT_EQ(stage.calls(kList).back()->body["offset"], 10);
    // The request for offset 10 is still waiting, so this call is dropped and the count stays at
    // 2. The next succeedLast therefore answers page 1, and its rows are added: 10 + 3 = 13. Three
    // is less than ten, which ends the paging.
    list.loadData(0);  // one list request at a time
    EXPECT_EQ(stage.calls(kList).size(), 2u);
    stage.succeedLast(kList, rows({1, 1, 1}));
    EXPECT_EQ(list.datasource().size(), 13u);
    EXPECT_EQ(list.refreshFooter().state(), ui::RefreshState::NoMoreData);

    // Asks for page 0 again. When that fails the 13 old rows go too, while page() stays at the 2
    // reached before.
    list.loadData(0);
    stage.failLast(kList);
    EXPECT_TRUE(list.datasource().empty());
    EXPECT_EQ(list.page(), 2) << "a failed load keeps the page";
}

TEST_F(ExpressList, AParcelListHasNoEditButtonButDeletesBySwipingAndForgetsTheDeletedAddress) {
    ZOPPackage parcel;
    parcel.id = 44;
    parcel.community_id = 2;
    // The address in use is the one at row 0, so deleting that row must also clear
    // currentExpress().
    auto current = ZOPExpress::fromJSON(accounttest::ExpressStage::express(1, 1));
    auto& list = open({current, 0, 0, true, parcel});
    EXPECT_EQ(list.navigationItem().rightBarButtonItem(), nullptr);
    // With a parcel in the options the list uses the parcel request, keyed by packageId, in place
    // of the plain list request.
    ASSERT_EQ(stage.calls(kParcelList).size(), 1u);
    EXPECT_EQ(stage.calls(kParcelList).back()->body["packageId"], 44);
    stage.succeedLast(kParcelList, rows({1, 1}));
    stage.window->layoutIfNeeded();

    // The swipe only brings out the confirmation; the delete request leaves when that is pressed.
    ASSERT_TRUE(list.tableView().swipeToDelete(ui::IndexPath{0, 0}));
    ASSERT_TRUE(cell(list, 0).pressDeleteConfirmation());
    ASSERT_EQ(stage.calls(kDelete).size(), 1u);
    EXPECT_EQ(stage.calls(kDelete).back()->body["id"], 1);
    stage.failLast(kDelete);
    EXPECT_EQ(list.datasource().size(), 2u) << "a failed delete keeps the row";
    EXPECT_TRUE(list.currentExpress().has_value());

    // The row and the address in use wait for the server's word. After the failure both are still
    // there, so the same row can be swiped again.
    ASSERT_TRUE(list.tableView().swipeToDelete(ui::IndexPath{0, 0}));
    ASSERT_TRUE(cell(list, 0).pressDeleteConfirmation());
    // The answer is a JSON null: success alone is enough for the list to drop the row.
    stage.succeedLast(kDelete, nullptr);
    ASSERT_EQ(list.datasource().size(), 1u);
    EXPECT_EQ(list.datasource()[0].id, 2);
    EXPECT_FALSE(list.currentExpress().has_value());
    list.rq_popBack();
    stage.settle();
    ASSERT_EQ(stage.picked.size(), 1u)
        << "with the address in use gone, back hands the first deliverable row";
    EXPECT_EQ(stage.picked[0].id, 2);
}

// In edit mode each row's delete control and delete button name the address they delete, the row reads
// only the address, and once the server has deleted it the reader is told which address went (not when the
// delete fails).
TEST_F(ExpressList, EditModeNamesEachDeleteByItsAddressAndTellsWhatWent) {
    auto& list = open({std::nullopt, 0, 0, false, std::nullopt}, false);
    json shown = rows({1, 1});
    // Only the second row gets a tag, which is read as 学校 between the phone number and the
    // address.
    shown[1]["express_type"] = 3;
    stage.succeedLast(kList, shown);
    list.setEditing(true, false);
    stage.window->layoutIfNeeded();
    // The sample address ends in a room that follows the id: 301室 for id 1 and 302室 for id 2. That
    // keeps the two rows' names apart even without the tag.
    const std::string first = "李小明 13800000000 翠苑一区东区3栋2单元301室";
    const std::string second = "李小明 13800000000 学校 翠苑一区东区3栋2单元302室";
    EXPECT_EQ(host::ViewRoles::name(cell(list, 0)), first);
    EXPECT_EQ(host::ViewRoles::name(cell(list, 1)), second) << "the tag is read with the address";
    ASSERT_NE(cell(list, 1).editingControl(), nullptr);
    EXPECT_EQ(host::ViewRoles::name(*cell(list, 1).editingControl()), "删除 " + second);

    // Throws away what was announced so far, so that the later checks hear only what the deletes
    // cause.
    ui::detail::takeAnnouncements();
    // Takes the table itself out of edit mode, so the swipe starts from rows at rest.
    list.tableView().setEditing(false, false);
    ASSERT_TRUE(list.tableView().swipeToDelete(ui::IndexPath{0, 1}));
    ASSERT_NE(cell(list, 1).deleteConfirmationButton(), nullptr);
    EXPECT_EQ(host::ViewRoles::name(*cell(list, 1).deleteConfirmationButton()), "删除 " + second);
    EXPECT_EQ(host::ViewRoles::name(cell(list, 1)), second);
    ASSERT_TRUE(cell(list, 1).pressDeleteConfirmation());
    stage.failLast(kDelete);
    EXPECT_TRUE(ui::detail::takeAnnouncements().empty()) << "a failed delete said something went";
    ASSERT_TRUE(list.tableView().swipeToDelete(ui::IndexPath{0, 1}));
    ASSERT_TRUE(cell(list, 1).pressDeleteConfirmation());
    stage.succeedLast(kDelete, nullptr);
    const auto said = ui::detail::takeAnnouncements();
    // The announcement is shorter than the row's name: it leaves out the phone number and the tag.
    // The text is searched for, not compared with the whole list, so other announcements may stand
    // beside it.
    EXPECT_NE(std::find(said.begin(), said.end(), "已删除 李小明 翠苑一区东区3栋2单元302室"), said.end())
        << "the reader is not told which address went";
}

TEST_F(ExpressList, ASwipeTurnsTheEditButtonToDoneUntilItEnds) {
    auto& list = open({std::nullopt, 0, 0, false, std::nullopt});
    stage.succeedLast(kList, rows({1, 1}));
    stage.window->layoutIfNeeded();
    // One handle is kept through the whole test, so the list has to retitle this button; putting a
    // new one in its place would fail the title checks.
    const auto button = list.navigationItem().rightBarButtonItem();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(), "编辑");

    ASSERT_TRUE(list.tableView().swipeToDelete(ui::IndexPath{0, 0}));
    EXPECT_EQ(button->title(), "完成");
    // Two states are at play: a swipe sets the controller's editing flag, which drives the button,
    // but not the table's.
    EXPECT_TRUE(list.isEditing());
    EXPECT_FALSE(list.tableView().isEditing()) << "the rows stay out of edit mode";
    // "完成" ends the swipe and leaves edit mode.
    list.setEditing(false, true);
    EXPECT_EQ(button->title(), "编辑");
    EXPECT_FALSE(cell(list, 0).showsDeleteConfirmation());

    // A deleted row ends its swipe too.
    ASSERT_TRUE(list.tableView().swipeToDelete(ui::IndexPath{0, 1}));
    EXPECT_EQ(button->title(), "完成");
    // No answer to the delete is scripted, so the press alone has to end the swipe and turn the
    // title back.
    ASSERT_TRUE(cell(list, 1).pressDeleteConfirmation());
    EXPECT_EQ(button->title(), "编辑");
    EXPECT_FALSE(list.isEditing());
}

TEST_F(ExpressList, ANewAddressGoesToTheCallerAndLeavesAsTheCallerAsked) {
    // Both rounds share one stage. In the first the list leaves by itself; in the second it stays
    // and is popped by hand at the end.
    for (bool fromPlaceOrder : {true, false}) {
        stage.picked.clear();
        auto& list = open({std::nullopt, 0, 0, fromPlaceOrder, std::nullopt});
        stage.succeedLast(kList, rows({1}));
        stage.tap(list.bottomButton());
        stage.settle();
        auto* form = dynamic_cast<ZOPAddExpressViewController*>(stage.top());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->title(), "新建收货地址");
        // Counted just before the result arrives, because requests from the earlier round are
        // still in stage.calls().
        const std::size_t loads = stage.calls(kList).size();
        // Calls the form's callback directly, as a finished save would, so the test needs no
        // filled fields and no save request.
        form->result()(*ZOPExpress::fromJSON(accounttest::ExpressStage::express(7, 1)));
        stage.settle();
        ASSERT_EQ(stage.picked.size(), 1u);
        EXPECT_EQ(stage.picked[0].id, 7);
        if (fromPlaceOrder) {
            EXPECT_EQ(stage.top(), stage.root.get()) << "form and list leave together";
        } else {
            EXPECT_TRUE(listShown(list));
            EXPECT_EQ(stage.calls(kList).size(), loads + 1) << "the list reloads from page 0";
            list.rq_popBack();
            stage.settle();
        }
    }
}

TEST_F(ExpressList, ANewParcelAddressIsMadeOnTheParcelForm) {
    ZOPPackage parcel;
    parcel.id = 44;
    auto& list = open({std::nullopt, 0, 0, true, parcel});
    // An empty answer is enough, as the bottom button does not depend on there being rows.
    stage.succeedLast(kParcelList, json::array());
    stage.tap(list.bottomButton());
    stage.settle();
    auto* form = dynamic_cast<ZOPPackagesExpressViewController*>(stage.top());
    ASSERT_NE(form, nullptr);
    // The id shows that the parcel given to the list travels on to the form.
    EXPECT_EQ(form->package()->id, 44);
}

TEST_F(ExpressList, EditingFromAPickerHandsTheEditedAddressAndTheListStays) {
    auto& list = open({std::nullopt, 1, 0, true, std::nullopt});
    stage.succeedLast(kList, rows({1, 1}));
    list.setEditing(true, false);
    EXPECT_TRUE(list.tableView().isEditing());
    // In edit mode a tap opens the form for that row instead of picking it. The single pick
    // counted below therefore comes from the form's result and not from this tap.
    list.tableView().tapRow(ui::IndexPath{0, 1});
    stage.settle();
    auto* form = dynamic_cast<ZOPAddExpressViewController*>(stage.top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "修改收货地址");
    EXPECT_EQ(form->nameField().text(), "李小明");
    json edited = accounttest::ExpressStage::express(2, 1);
    edited["name"] = "王五";
    form->result()(*ZOPExpress::fromJSON(edited));
    stage.settle();
    EXPECT_TRUE(listShown(list));
    ASSERT_EQ(stage.picked.size(), 1u);
    EXPECT_EQ(stage.picked[0].name, "王五");
    // The edited address takes its place in the loaded rows at once; no further list answer is
    // scripted.
    EXPECT_EQ(list.datasource()[1].name, "王五");
}

// The piece used below has two characters, so 20 times gives 40 characters and 60 times gives 120.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST_F(ExpressList, RowHeightsFollowTheLabelAndTheAddressLines) {
    ZOPExpress plain = *ZOPExpress::fromJSON(accounttest::ExpressStage::express(1, 1, 0));
    // Copied while the address is still short, and differing from plain only in its tag. That is
    // why the long address has to be set on it again further down.
    ZOPExpress labelled = plain;
    labelled.express_type = 2;
    const double oneLine = ZOPExpressCell::RQCellHeightWithModel(plain);
    EXPECT_GT(oneLine, 44.0);
    plain.express = repeated("翠苑", 20);
    const double twoLines = ZOPExpressCell::RQCellHeightWithModel(plain);
    EXPECT_GT(twoLines, oneLine);
    // 120 characters would need more lines than 40, yet the height must equal the two-line one
    // exactly.
    plain.express = repeated("翠苑", 60);
    EXPECT_EQ(ZOPExpressCell::RQCellHeightWithModel(plain), twoLines) << "at most two lines";
    labelled.express = repeated("翠苑", 20);
    // Asks only that a tag never makes a row lower than the untagged one with the same address.
    EXPECT_GE(ZOPExpressCell::RQCellHeightWithModel(labelled), twoLines);
}

}  // namespace
