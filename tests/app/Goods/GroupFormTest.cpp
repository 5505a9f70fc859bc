// The group-buy order form: how it opens a group or joins one, its loads, its rows and their heights, the
// leader-collects switch with its tips, the visit time and the slot sheet's guard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Goods/ZOPGroupPlaceOrderViewController.h"
#include "app/Goods/ZOPGroupTeamCell.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPOrderFormRows.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "app/Shared/ZOPSelectDateView.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/services/Analytics.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Window.h"
#include "tests/app/Goods/support/GroupFormStage.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/screens/ScreenReading.h"

namespace {

using goodstest::GroupFormStage;
using Form = ZOPGroupPlaceOrderViewController;
using Json = nlohmann::json;

// The names of the form's three requests. They are answered separately, so a test can choose the
// order in which they arrive or leave one open.
constexpr const char* kAddressApi = "zop.c.getDefaultExpress";
constexpr const char* kSlotsApi = "zop.o.getDeliveryTime";
constexpr const char* kDetailApi = "zop.g.getGroupBuyDetail";

// Two slots, so that a choice by index can be told from the first one and the count shows that the
// whole list was taken over.
Json slots() {
    return Json::array({{{"id", 1}, {"start_time", "10:00"}, {"end_time", "11:00"}},
                        {{"id", 2}, {"start_time", "15:00"}, {"end_time", "16:00"}}});
}

// Runs the form against a scripted server that answers when the test says so, which makes the
// states between two answers visible. A test opens a form, answers its requests by name, acts
// through the table's delegate methods or the controls, and reads the result from the form or from
// the window.
class GroupForm : public GroupFormStage {
  protected:
    // The tip flags and the way to pay live in the standard defaults, which outlast a form. They
    // are cleared before the first form is opened, as a flag left set would keep a tip from
    // showing.
    GroupForm() {
        core::UserDefaults::standard().remove(Form::kOpenTipKey);
        core::UserDefaults::standard().remove(Form::kJoinTipKey);
        core::UserDefaults::standard().remove(Form::kPayStyleKey);
        services::Analytics::shared().resetForTesting();
    }
    ~GroupForm() override {
        core::UserDefaults::standard().remove(Form::kOpenTipKey);
        core::UserDefaults::standard().remove(Form::kJoinTipKey);
    }
    // Answers the latest request of that name and lets the screen settle. The result is false when
    // the server had no such request to answer.
    bool answer(const std::string& api, const Json& data) {
        const bool answered = server.succeedLatest(api, data);
        stage.settle(0.5);
        return answered;
    }
    // A form joining group 2 with the resident's default address and the slots loaded.
    std::shared_ptr<Form> joined(std::int64_t collecting, const Json& address = addressJson(9)) {
        // The address is answered before the detail, so the form already has a default address to
        // go back to when the leader's is given up. collecting becomes the group's leader-collects
        // field.
        auto form = openWithGroupId("2");
        answer(kAddressApi, address);
        answer(kSlotsApi, slots());
        answer(kDetailApi, groupJson(collecting));
        return form;
    }
    // A row without a height gives -1, which no expected height equals.
    double rowHeight(Form& form, std::int64_t section, std::int64_t row = 0) {
        return form.heightForRow(form.tableView(), {section, row}).value_or(-1);
    }
    // Goes straight to the table's delegate, so the row need not be scrolled into view.
    void tapRow(Form& form, std::int64_t section, std::int64_t row = 0) {
        form.didSelectRow(form.tableView(), {section, row});
        stage.settle(0.1);
    }
    // The value is set first and the event sent after it, since the form's handler is run by the
    // event and not by the change of value.
    void flipSwitch(Form& form, bool on) {
        ASSERT_TRUE(form.swich());
        form.swich()->setOn(on);
        form.swich()->sendActionsForControlEvents(ui::ValueChanged);
        stage.settle(0.1);
    }
    // Null when no sheet is in the window, which the tests use to tell that a tap opened nothing.
    ZOPSelectDateView* sheet() { return host::TestDriver::find<ZOPSelectDateView>(stage.window()); }
    // The first visible text of the tip, or "" when there is no tip, so that a missing tip can be
    // compared like a text.
    std::string tipText(Form& form) {
        if (!form.noticeView()) return "";
        const auto texts = host::TestDriver::visibleTexts(*form.noticeView());
        return texts.empty() ? "" : texts.front();
    }
    // Does nothing without a tip, so it may be called whether or not the flag let the tip show.
    void closeTip(Form& form) {
        if (form.noticeView()) form.remove();
    }

    apptest::ScriptedAPIManager server;
};

TEST_F(GroupForm, OpeningUntilAGroupWithACreationTimeIsLoaded) {
    struct Case {
        const char* name;
        bool withSetting;
        std::int64_t created;  // the detail's create_time; -1: no detail asked for
        bool joined;
    };
    // The creation time decides: 0 still counts as opening a group, and 1 is already enough for
    // joining.
    const std::vector<Case> cases = {
        {"opened with the setting", true, -1, false},
        {"a detail without a creation time", false, 0, false},
        {"a detail created at 1", false, 1, true},
        {"a detail created yesterday", false, 1772600000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's counts run on through the cases, so the request is measured as a
        // difference.
        const std::size_t detailsBefore = server.count(kDetailApi);
        auto form = c.withSetting ? openWithSetting(settingJson()) : openWithGroupId("2");
        EXPECT_EQ(server.count(kDetailApi) - detailsBefore, c.withSetting ? 0u : 1u);
        // Until the detail arrives, a form opened with a group's id also reports that it is
        // opening.
        EXPECT_FALSE(form->isJoinedGroup()) << "opening while the detail loads";
        if (c.created >= 0) answer(kDetailApi, groupJson(0, c.created));
        EXPECT_EQ(form->isJoinedGroup(), c.joined);
        // The first section is 106 points high when opening. In these joined groups the leader
        // does not collect, and it shrinks to 54.
        EXPECT_EQ(rowHeight(*form, 0), c.joined ? 54.0 : 106.0);
        ASSERT_TRUE(form->team());
        EXPECT_EQ(form->bottomLabel().text(), "¥29.90");
        EXPECT_TRUE(form->bottomButton().isEnabled());
        stage.navigation().popToRootViewController(false);
        stage.settle(0.5);
    }
    // The event follows the arrival of a detail, not the joined state: three of the four cases
    // receive one, though just two of them end up joined.
    std::size_t joins = 0;
    for (const auto& record : services::Analytics::shared().records()) {
        if (record.kind == "event" && record.name == Form::kJoinEvent) ++joins;
    }
    EXPECT_EQ(joins, 3u) << "counted for every detail that arrived";
}

TEST_F(GroupForm, OnlyTheDefaultAddressAnswerRemovesTheLoadingHud) {
    auto form = openWithGroupId("2");
    // The loading notice is up from the start, and two of the three answers must leave it there.
    // Giving the address last shows which answer takes it away.
    EXPECT_EQ(qvtest::ScreenStage::hudText(*form), texts::loading);
    answer(kSlotsApi, slots());
    answer(kDetailApi, groupJson(1));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*form), texts::loading);
    answer(kAddressApi, addressJson(9));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*form), "");
    ASSERT_TRUE(form->express());
    EXPECT_EQ(form->express()->id, 9);
    // The default address is kept beside the current one, so that switching the leader's
    // collection off can restore it.
    EXPECT_EQ(form->defaultExpress()->id, 9);
    EXPECT_EQ(form->vuzExpectTime().size(), 2u);
    EXPECT_EQ(form->is_collection(), 0) << "joining starts with the switch off";
    EXPECT_FALSE(form->swich()->isOn());
}

TEST_F(GroupForm, SectionHeights) {
    struct Case {
        const char* name;
        Json address;          // null: the request fails
        double addressHeight;  // -1: the text's height + 46, -2: that + 34
    };
    // Having no address and having one whose id is 0 give the same short row, so the id is what
    // makes an address count.
    const std::vector<Case> cases = {
        {"no address", nullptr, 58},
        {"an address without an id", addressJson(0), 58},
        {"a door-delivery address", addressJson(9), -1},
        {"a courier-served address", addressJson(9, 1), -2},
        {"an unlabelled address", addressJson(9, 0, 0), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openWithSetting(settingJson());
        // Here null stands for a failed request, unlike in the test of the new-address row, where
        // null is a successful answer.
        if (c.address.is_null()) {
            server.failLatest(kAddressApi);
            stage.settle(0.5);
        } else {
            answer(kAddressApi, c.address);
        }
        double expected = c.addressHeight;
        if (expected < 0) {
            // The measured height already includes the 46 points around the text, which the check
            // against 46 relies on. A courier's banner adds 34: a measured 80 would stay 80 at the
            // door and become 114 by courier.
            const double text = Form::getAddressCellHeightWithModel(*form->express());
            expected = text + (c.addressHeight == -2 ? 34 : 0);
            EXPECT_GT(text, 46);
        }
        EXPECT_EQ(rowHeight(*form, 1), expected);
        // Read with each address in turn, so these heights are shown not to depend on it. Sections
        // 3, 4 and 5 have two rows.
        const std::vector<double> fixed = {
            rowHeight(*form, 0),    rowHeight(*form, 2),    rowHeight(*form, 3, 0), rowHeight(*form, 3, 1),
            rowHeight(*form, 4, 0), rowHeight(*form, 4, 1), rowHeight(*form, 5, 0), rowHeight(*form, 5, 1)};
        EXPECT_EQ(fixed, (std::vector<double>{106, 42, 70, 40, 50, 50, 44, 44}));
        std::vector<double> headers;
        for (std::int64_t s = 0; s < 6; ++s) headers.push_back(*form->heightForHeader(form->tableView(), s));
        EXPECT_EQ(headers, (std::vector<double>{30, 12, 12, 30, 30, 30}));
        stage.navigation().popToRootViewController(false);
        stage.settle(0.5);
    }
}

TEST_F(GroupForm, TheNewAddressRowOffersTheFormOrTheListByWhatArrived) {
    struct Case {
        const char* name;
        Json address;
        std::string pushedTitle;
    };
    // Both rows invite the resident to add an address, but the tap leads elsewhere: nothing
    // received opens the empty form, while a record without an id opens the list.
    const std::vector<Case> cases = {
        {"no address: the new-address form", nullptr, "新建收货地址"},
        {"an address without an id: the list", addressJson(0), "常用收货地址"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openWithSetting(settingJson());
        answer(kAddressApi, c.address);
        EXPECT_TRUE(stage.shows(texts::addAddress));
        tapRow(*form, 1);
        // A full second lets the push finish before the top screen is read.
        stage.settle(1.0);
        ASSERT_NE(stage.top(), form.get());
        EXPECT_EQ(stage.top()->title(), c.pushedTitle);
        stage.navigation().popToRootViewController(false);
        stage.settle(0.5);
    }
}

TEST_F(GroupForm, AnAddressThatFailedToLoadIsAskedForAgainNotOfferedAsNew) {
    // The resident is signed in before the form opens, so that placeOrder below is tried as a
    // known resident.
    signIn();
    auto form = openWithSetting(settingJson());
    // A failure is kept apart from an empty answer. Offering a new address here would suggest that
    // the resident has none, when it is simply not known.
    ASSERT_TRUE(server.failLatest(kAddressApi));
    stage.settle(0.5);
    EXPECT_TRUE(stage.shows(ZOPOrderFormRows::kAddressFailed));
    EXPECT_FALSE(stage.shows(texts::addAddress));
    EXPECT_EQ(rowHeight(*form, 1), 58);

    tapRow(*form, 1);
    EXPECT_EQ(stage.top(), form.get()) << "no address form";
    // The tap repeats the request in place of opening a form: one request from opening, one from
    // the tap.
    EXPECT_EQ(server.count(kAddressApi), 2u);
    ASSERT_TRUE(server.failLatest(kAddressApi));
    stage.settle(0.5);
    // Sending the order without a known address asks for it a third time and shows no alert.
    form->placeOrder();
    stage.settle(0.5);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty()) << "no \"your address list is empty\"";
    EXPECT_EQ(server.count(kAddressApi), 3u);
    answer(kAddressApi, addressJson(9));
    ASSERT_TRUE(form->express());
    EXPECT_FALSE(stage.shows(ZOPOrderFormRows::kAddressFailed));
}

TEST_F(GroupForm, CollectingLocksTheAddressAndTimeRows) {
    struct Case {
        const char* name;
        std::int64_t leaderCollects;
        bool switchOn;
        bool locked;
    };
    // It takes both a leader who collects and the switch turned on to lock the rows; the other two
    // cases each lack one of them.
    const std::vector<Case> cases = {
        {"a collecting group switched on", 1, true, true},
        {"a collecting group switched off", 1, false, false},
        {"a group whose leader does not collect", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = joined(c.leaderCollects);
        // The first section is 106 points high as soon as the leader collects, even with the
        // switch off, because the switch needs its place there.
        EXPECT_EQ(rowHeight(*form, 0), c.leaderCollects ? 106.0 : 54.0);
        if (c.switchOn) {
            flipSwitch(*form, true);
            // The tip shown by the first switch-on is closed, so the notices read below belong to
            // the taps.
            closeTip(*form);
        }
        tapRow(*form, 1);
        EXPECT_EQ(qvtest::ScreenStage::hudText(*form), c.locked ? Form::kAddressLockedText : "");
        if (!c.locked) {
            EXPECT_NE(stage.top(), form.get()) << "the address list opens";
            // Goes back to the form and not to the root, since the time row of the same form is
            // tested next.
            stage.navigation().popToViewController(form.get(), false);
            stage.settle(0.5);
        }
        // Without this the address row's message could be taken for the time row's.
        stage.clearHud();
        tapRow(*form, 2);
        EXPECT_EQ(qvtest::ScreenStage::hudText(*form), c.locked ? Form::kTimeLockedText : "");
        EXPECT_EQ(sheet() != nullptr, !c.locked);
        if (sheet()) sheet()->hide();
        // A second is longer than the half-second guard that a sheet leaves behind.
        stage.settle(1.0);
        stage.clearHud();
        stage.navigation().popToRootViewController(false);
        stage.settle(0.5);
    }
}

TEST_F(GroupForm, TheSwitchAdoptsAndRestoresAndEachModesTipShowsOnceByItsFlag) {
    auto form = joined(1);
    // Switching on replaces the address and both times with the group's own; the resident's
    // address waits as the default one.
    flipSwitch(*form, true);
    EXPECT_EQ(form->is_collection(), 1);
    ASSERT_TRUE(form->express());
    EXPECT_EQ(form->express()->id, 5) << "the leader's address";
    EXPECT_EQ(form->expecttime(), 1772762400);
    EXPECT_EQ(form->expect_end_time(), 1772766000);
    EXPECT_EQ(tipText(*form), Form::kJoinTip);
    EXPECT_TRUE(core::UserDefaults::standard().boolean(Form::kJoinTipKey));
    closeTip(*form);

    // Switching off brings the default address back, but the times become 0: an adopted time is
    // not kept as the resident's choice.
    flipSwitch(*form, false);
    EXPECT_EQ(form->is_collection(), 0);
    EXPECT_EQ(form->express()->id, 9) << "the default address again";
    EXPECT_EQ(form->expecttime(), 0);
    EXPECT_EQ(form->expect_end_time(), 0);
    // The flag was stored when the tip was first shown, so the same switch now stays silent.
    flipSwitch(*form, true);
    EXPECT_EQ(tipText(*form), "") << "the joining tip shows once";

    // Tapping "团长代收" always shows the tip of the current mode. A reader finds it as the button that
    // opens the tip, apart from the switch of the same text.
    ASSERT_TRUE(form->leaderBtn());
    // Button and switch are looked up by the names a reader hears, so these must differ even
    // though the screen shows the same text for both.
    ui::View* tipButton = qvtest::objectNamed(stage.window(), Form::kLeaderTipTitle);
    ASSERT_NE(tipButton, nullptr);
    EXPECT_EQ(host::ViewRoles::kind(*tipButton), host::AccessKind::Button);
    EXPECT_TRUE(host::ViewRoles::isPressable(*tipButton));
    ui::View* leaderSwitch = qvtest::objectNamed(stage.window(), Form::kLeaderTitle);
    ASSERT_NE(leaderSwitch, nullptr);
    EXPECT_EQ(host::ViewRoles::kind(*leaderSwitch), host::AccessKind::Switch);
    // The button asks for the tip outright and passes over the flag that silences the switch.
    EXPECT_TRUE(host::TestDriver::tap(*form->leaderBtn()));
    stage.settle(0.1);
    EXPECT_EQ(tipText(*form), Form::kJoinTip);
    ASSERT_TRUE(host::TestDriver::tap(*form->noticeView()));
    stage.settle(0.1);
    EXPECT_FALSE(form->noticeView()) << "a tap anywhere takes the tip away";
    // By keys: Return on the button shows it, Escape takes it away.
    ASSERT_TRUE(host::KeyFocus::focus(*tipButton, true));
    ASSERT_TRUE(host::TestDriver::pressKey(host::TestDriver::DesktopKey::Return));
    stage.settle(0.1);
    EXPECT_EQ(tipText(*form), Form::kJoinTip);
    EXPECT_TRUE(host::TestDriver::pressKey(host::TestDriver::DesktopKey::Escape));
    stage.settle(0.1);
    EXPECT_FALSE(form->noticeView()) << "Escape leaves the tip";
    // Escape is used up by the tip. Had it gone on to the screen below, the form would have been
    // left.
    EXPECT_EQ(stage.top(), form.get()) << "Escape went back under the tip";

    stage.navigation().popToRootViewController(false);
    stage.settle(0.5);
    auto opening = openWithSetting(settingJson());
    answer(kAddressApi, addressJson(9));
    flipSwitch(*opening, true);
    EXPECT_EQ(tipText(*opening), Form::kOpenTip);
    // Nobody leads a group that is just being opened, so there is no other address to adopt, and
    // the switch changes the mode alone.
    EXPECT_EQ(opening->express()->id, 9) << "opening keeps its own address";
    closeTip(*opening);
    // The opening tip has a flag of its own, which is why it showed above although the joining tip
    // had already been used up.
    flipSwitch(*opening, false);
    flipSwitch(*opening, true);
    EXPECT_EQ(tipText(*opening), "") << "the opening tip shows once";
    EXPECT_TRUE(host::TestDriver::tap(*opening->leaderBtn()));
    stage.settle(0.1);
    EXPECT_EQ(tipText(*opening), Form::kOpenTip);
}

TEST_F(GroupForm, VisitTimesAreChinaTimesWhateverTheDevicesZone) {
    auto form = joined(1);
    EXPECT_EQ(rowTexts(*form, 2, 0), (std::vector<std::string>{texts::chooseVisitTime}));
    // The fractions are cut off, not rounded: 1772762400.7 is stored as 1772762400. That is 02:00
    // UTC on 6 March 2026 and 10:00 in China, the hour the row must show in whatever zone the
    // device is set to.
    form->pickerViewDoneWithBeginDate(1772762400.7, 1772766000.2, 1);
    EXPECT_EQ(form->expecttime(), 1772762400) << "whole seconds";
    EXPECT_EQ(form->index(), 1);
    EXPECT_EQ(rowTexts(*form, 2, 0),
              (std::vector<std::string>{texts::chooseVisitTime, "03月06日 10:00~11:00"}));
    EXPECT_TRUE(host::ViewRoles::looksEnabled(*form->cellForRow(form->tableView(), {2, 0})));

    stage.navigation().popToRootViewController(false);
    stage.settle(0.5);
    auto courier = openWithSetting(settingJson());
    answer(kAddressApi, addressJson(9, 1));
    // By courier the row gives an expected day in place of a slot, and that day comes with the
    // address.
    EXPECT_EQ(rowTexts(*courier, 2, 0),
              (std::vector<std::string>{texts::chooseVisitTime, "预计2026-03-06到达"}));
    EXPECT_TRUE(stage.shows(ZOPOrderFormRows::kCourierBanner));
    tapRow(*courier, 2);
    EXPECT_EQ(sheet(), nullptr) << "a courier's day is not chosen";
    // A reader hears the row greyed, and why its tap does nothing.
    const auto fixed = courier->cellForRow(courier->tableView(), {2, 0});
    // The grey look and the description are checked together, so that a reader learns the reason
    // as well as the state.
    EXPECT_FALSE(host::ViewRoles::looksEnabled(*fixed));
    EXPECT_EQ(host::ViewRoles::description(*fixed), ZOPOrderFormTexts::kFixedDayText);
}

TEST_F(GroupForm, TheSheetsGuardHoldsHalfASecondAndAFetchOnlyTapReleasesIt) {
    auto form = openWithSetting(settingJson());
    answer(kAddressApi, addressJson(9));
    // The form starts without slots, which makes its first tap a request and not a sheet.
    server.failLatest(kSlotsApi);
    stage.settle(0.5);

    const std::size_t asked = server.count(kSlotsApi);
    form->chooseExpectTime();
    EXPECT_EQ(server.count(kSlotsApi), asked + 1) << "no slots: they are asked for again";
    EXPECT_EQ(sheet(), nullptr);
    // If this tap had set the guard, the next one could be swallowed although the resident had not
    // seen a sheet.
    EXPECT_FALSE(form->isShowing()) << "no sheet opened, so nothing is guarded";
    answer(kSlotsApi, slots());

    // Counted from this tap, the second one comes at 0.4 s and is ignored, and the third at 0.7 s
    // opens the sheet again.
    form->chooseExpectTime();
    stage.advance(0.1);
    ASSERT_NE(sheet(), nullptr);
    // The sheet is hidden at once, so the refusal that follows is due to the guard and not to a
    // sheet still on the screen.
    sheet()->hide();
    stage.advance(0.3);
    form->chooseExpectTime();
    stage.advance(0.1);
    EXPECT_EQ(sheet(), nullptr) << "a second tap within 0.5 s";
    stage.advance(0.2);
    form->chooseExpectTime();
    stage.advance(0.1);
    EXPECT_NE(sheet(), nullptr) << "after 0.5 s the sheet opens again";
}

// With nothing to confirm (a join id that is no number, a group the server fails to give or gives as
// nothing, no group at all) the failure stands in the rows' place, as the item pages show a failed load: no
// rows of no order (an empty item, a delivery day of 1970), no total and no "确认".
TEST_F(GroupForm, NothingToConfirmShowsTheFailureInPlaceOfRows) {
    // Checks the form on top and then leaves it, so each form can be handed over once. which names
    // the case in the failure's message.
    const auto expectFailure = [this](Form& form, const std::string& text, const std::string& which) {
        EXPECT_FALSE(form.team()) << which;
        EXPECT_EQ(form.tableView().numberOfSections(), 0) << which;
        auto placeholder =
            std::dynamic_pointer_cast<RQTablePlaceholderView>(form.tableView().tableFooterView());
        ASSERT_NE(placeholder, nullptr) << which;
        EXPECT_EQ(placeholder->label().text(), text) << which;
        // The bar around the button is hidden and the button is disabled too, so no order can be
        // sent by either way.
        EXPECT_TRUE(form.bottomButton().superview()->isHidden()) << which;
        EXPECT_FALSE(form.bottomButton().isEnabled()) << which;
        EXPECT_TRUE(stage.shows(text)) << which;
        // These texts would come from rows and totals drawn for an empty item.
        for (const char* gone : {"仅限", Form::kTotalTitle, "¥0.00"})
            EXPECT_FALSE(stage.shows(gone)) << which << gone;
        stage.navigation().popToRootViewController(false);
        stage.settle(0.5);
    };
    const std::size_t before = server.count(kDetailApi);
    // The id comes from a link and may be anything. Text beyond digits stops it before a request
    // is made, and the count stays as it was.
    auto notANumber = openWithGroupId("2 OR 1=1");
    EXPECT_EQ(server.count(kDetailApi), before) << "only digits are sent";
    expectFailure(*notANumber, Form::kNoGroupText, "an id that is no number");

    // The address loads well here, which shows that it takes more than an address for the rows to
    // appear.
    auto failed = openWithGroupId("2");
    answer(kAddressApi, addressJson(9));
    server.failLatest(kDetailApi);
    stage.settle(0.5);
    expectFailure(*failed, "服务器忙", "a failed detail");

    // A successful answer with nothing in it has no message from the server, so the form's own
    // text is shown, unlike in the failed case above.
    auto empty = openWithGroupId("2");
    answer(kDetailApi, nullptr);
    expectFailure(*empty, Form::kNoGroupText, "a detail of nothing");

    expectFailure(*stage.push(std::make_shared<Form>()), Form::kNoGroupText, "neither a setting nor a group");
}

TEST_F(GroupForm, TheItemRowShowsPriceTitleAndCities) {
    auto form = openWithSetting(settingJson());
    auto cell = std::dynamic_pointer_cast<ZOPGroupTeamCell>(form->cellForRow(form->tableView(), {3, 0}));
    ASSERT_TRUE(cell);
    // The item's price drops the last zero, ¥29.9, while the subtotal below keeps two places,
    // ¥29.90. The two texts must be expected separately.
    EXPECT_EQ(cell->moneyLabel().text(), "¥29.9");
    EXPECT_EQ(cell->titleLabel().text(), "阳光玫瑰葡萄");
    EXPECT_EQ(cell->adressLabel().text(), "仅限杭州、宁波");
    EXPECT_EQ(rowTexts(*form, 3, 1), (std::vector<std::string>{"小计:", "¥29.90"}));
    EXPECT_EQ(rowTexts(*form, 5, 1), (std::vector<std::string>{"红包抵扣", "邻里团暂不支持红包"}));
    // The choice is held by the form at once, but the stored default stays at 0 until an order is
    // sent, so looking at the other way to pay does not change the next visit.
    tapRow(*form, 4, 1);
    EXPECT_EQ(form->service(), 1);
    EXPECT_EQ(core::UserDefaults::standard().integer(Form::kPayStyleKey), 0) << "stored only when sending";
}

// Joining a group by its link, the keyboard reads the item's name, price and cities, the subtotal and the
// charges, besides the total.
TEST_F(GroupForm, TheItemAndTheFiguresAreReadByKeys) {
    // Address and slots are both answered before reading, so no loading state is left among the
    // texts.
    auto form = openWithSetting(settingJson());
    answer(kAddressApi, addressJson(9));
    answer(kSlotsApi, slots());
    closeTip(*form);
    stage.settle();
    const std::string read = qvtest::readByKeys(stage.window());
    // Each row is read as one line with its parts joined by spaces, so a price is heard together
    // with the thing it belongs to. The whole reading is printed when one is missing.
    for (const char* fact :
         {"阳光玫瑰葡萄 ¥29.9 仅限杭州、宁波", "小计: ¥29.90", "红包抵扣 邻里团暂不支持红包"}) {
        EXPECT_NE(read.find(fact), std::string::npos) << fact << " is not read by keys in\n" << read;
    }
}

}  // namespace
