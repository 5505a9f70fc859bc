/*
 * Checks the price tip of a flash-sale item: what its chip shows for a style, where a tap goes,
 * and how a reminder is written to and removed from the calendar. The fixture gives a test its own
 * event store and grants calendar access, and tip() builds a view that reaches this store through
 * an injected factory. Taps then end up either at the recording delegate or in the store. After a
 * reminder tap the chip text changes on a later turn of the main run loop, so the tests turn the
 * loop before reading it. The last test works without the fixture and draws seven tips into one
 * screenshot.
 */
#include "app/FlashSale/ZOPFBIPriceTipView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/FlashSale/ZOPFBIPriceTipViewDelegate.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/RQActionOnCalendar.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/EventStore.h"
#include "platform/services/Permissions.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using services::AuthorizationStatus;
using services::PermissionKind;

// The reminder test spells this number out in its expected key and link, so a change here has to
// be made there too.
constexpr std::int64_t kBegin = 1900000000;

// Stores what the view hands over. The view is kept as a bare pointer for comparing identity, so
// it is only meaningful while the fixture still holds the tip.
class RecordingDelegate : public ZOPFBIPriceTipViewDelegate {
  public:
    struct Call {
        std::int64_t teamId;
        ui::Point point;
        ui::View* view;
    };
    void priceTipViewBuy(const ZOPTeam& team, ui::Point joinBtnPoint, ui::View& view) override {
        calls.push_back({team.id, joinBtnPoint, &view});
    }
    std::vector<Call> calls;
};

// Items differ by id alone unless a test changes more. They therefore share one start time, and
// with it one reminder key.
std::shared_ptr<ZOPTeam> item(std::int64_t id = 3) {
    auto team = std::make_shared<ZOPTeam>();
    team->id = id;
    team->rawTeam_price = "9.90";
    team->rawMarket_price = "12.00";
    team->begin_time = kBegin;
    return team;
}

// Price tips in a window, on a calendar file of the test's own, with calendar access given.
class ZOPFBIPriceTipViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        // The counter is static and raised before use, so the first test writes price-tip-1.json,
        // the next price-tip-2.json, and no two tests in a run share a calendar file.
        store = std::make_shared<services::EventStore>(
            core::DataFolder::file("price-tip-" + std::to_string(++counter) + ".json"));
        // The standard defaults outlive a single test, so anything an earlier one left under this
        // key goes before a view is built.
        core::UserDefaults::standard().remove("ZOPFBICalenderKey_zopfbiteams");
        services::Permissions::shared().resetForTesting();
        // Has to follow the reset, which would otherwise wipe the status given here.
        setAccess(AuthorizationStatus::Authorized);
    }
    void TearDown() override {
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        stage.clearHud();
        services::Permissions::shared().resetForTesting();
        // Runs last, so that work queued by the dismissed alerts and the views finishes while the
        // fixture's members still exist.
        core::RunLoop::main().runUntilIdle(5);
    }
    static void setAccess(AuthorizationStatus status) {
        services::Permissions::shared().setStatusForTesting(PermissionKind::Calendar, status);
    }
    // Builds a tip, shows it in the window and keeps it in tips. The factory is set before setTeam
    // because setTeam already looks for an existing reminder, and that lookup must use the test's
    // store.
    std::shared_ptr<ZOPFBIPriceTipView> tip(const std::shared_ptr<ZOPTeam>& team, std::int64_t style) {
        // Tips are stacked 70 apart and are 60 high: the first starts at y 40, the second at 110.
        // With no overlap, a tap lands on the intended one.
        auto view = std::make_shared<ZOPFBIPriceTipView>(ui::Rect(20, 40 + 70 * tips.size(), 110, 60));
        view->setCalendarFactory([this] { return std::make_shared<RQActionOnCalendar>(store); });
        view->setDelegate(&delegate);
        view->setTeam(team, style);
        stage.window().addSubview(view);
        stage.window().layoutIfNeeded();
        tips.push_back(view);
        return view;
    }
    static std::string chip(const ZOPFBIPriceTipView& view) { return view.actionL().textLabel().text(); }
    // Gives an empty string both when there is no HUD and when one exists but has left its
    // superview, so a HUD that is merely remembered does not count as shown.
    std::string hud() {
        const auto hud = getExistHUD(stage.window());
        return hud && hud->superview() ? hud->labelText() : "";
    }

    std::shared_ptr<services::EventStore> store;
    RecordingDelegate delegate;
    // Declared after the delegate and so destroyed before it, since the views were given the
    // delegate's address.
    std::vector<std::shared_ptr<ZOPFBIPriceTipView>> tips;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(ZOPFBIPriceTipViewTest, TheChipFollowsTheStyle) {
    // One row gives the style, an optional restriction flag and the expected look. The same colour
    // is expected for the chip's background and the view's border. The flags matter in the style 0
    // rows: with one the chip is red and inert, without it orange and tappable. The rows -1 and 9
    // show that styles outside 0 to 4 fall back to the reminder look.
    struct Case {
        std::int64_t style;
        const char* flag;  // "presale", "taggroup", "new_user_only" or ""
        const char* text;
        ui::Color color;
        bool taps;
    };
    const ui::Color red = ui::Color::rgb255(254, 32, 61), orange = ui::Color::rgb255(255, 120, 0),
                    green = ui::Color::rgb255(86, 186, 74), grey = ui::Color::rgb255(193, 193, 193);
    const Case cases[] = {
        {0, "presale", "立即抢购", red, false},
        {0, "taggroup", "立即抢购", red, false},
        {0, "new_user_only", "立即抢购", red, false},
        {0, "", "加入购物车", orange, true},
        {1, "", "即将开始", green, false},
        {2, "", "来晚了", grey, false},
        {3, "", "已售完", grey, false},
        {4, "", "提醒我", green, true},
        {-1, "", "提醒我", green, true},
        {9, "", "提醒我", green, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + c.flag);
        auto team = item();
        team->presale = std::string(c.flag) == "presale";
        team->taggroup = std::string(c.flag) == "taggroup";
        team->new_user_only = std::string(c.flag) == "new_user_only";
        auto view = tip(team, c.style);
        EXPECT_EQ(view->tag(), c.style);
        EXPECT_EQ(chip(*view), c.text);
        EXPECT_EQ(view->actionL().backgroundColor(), c.color);
        EXPECT_EQ(view->layer().borderColor(), c.color);
        EXPECT_EQ(view->isUserInteractionEnabled(), c.taps);
        // The reminder look carries an icon, while styles 0 to 3 have none.
        EXPECT_EQ(view->actionL().imageView().image().isEmpty(), c.style >= 0 && c.style <= 3);
        // Only the add-to-cart state asks the delegate; a tap in an inert state reaches nothing.
        delegate.calls.clear();
        // The result is not checked, because the loop also taps chips that take no touches.
        host::TestDriver::tap(*view);
        core::RunLoop::main().runUntilIdle(1);
        EXPECT_EQ(delegate.calls.size(), c.style == 0 && c.taps ? 1u : 0u);
        // Rules out calendar writes for styles 0 to 3. For the reminder rows it accepts either
        // outcome; the reminder test below checks their events.
        EXPECT_TRUE(store->events().empty() || c.style < 0 || c.style > 3);
        // All rows share one start time and so one reminder. If the event set by the style 4 row
        // stayed, the -1 row would begin with the cancel text instead of the remind text.
        for (const auto& event : store->events()) store->removeEvent(event.identifier);
        core::UserDefaults::standard().remove("ZOPFBICalenderKey_zopfbiteams");
    }
}

TEST_F(ZOPFBIPriceTipViewTest, AddToCartHandsTheDelegateTheCentreOfTheChipsText) {
    auto view = tip(item(7), 0);
    ASSERT_TRUE(host::TestDriver::tap(*view));
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls[0].teamId, 7);
    EXPECT_EQ(delegate.calls[0].view, &view->actionL());
    // The expected point is the middle of the text label's frame, so it is measured in the space
    // of that label's superview and not in window coordinates.
    const ui::Rect text = view->actionL().textLabel().frame();
    EXPECT_DOUBLE_EQ(delegate.calls[0].point.x, text.midX());
    EXPECT_DOUBLE_EQ(delegate.calls[0].point.y, text.midY());
    // Without a delegate a tap does nothing.
    view->setDelegate(nullptr);
    // The tap still finds its target and returns true; only the call to the delegate is gone, so
    // the count stays at one.
    EXPECT_TRUE(host::TestDriver::tap(*view));
    EXPECT_EQ(delegate.calls.size(), 1u);
}

// Trailing zeros are dropped from both amounts: 9.90 becomes 9.9 and 12.00 becomes 12. Without an
// amount the currency sign stays by itself.
TEST_F(ZOPFBIPriceTipViewTest, ThePriceRowRunsWithOrWithoutAmounts) {
    struct Case {
        const char* price;
        const char* market;
        const char* text;
    };
    for (const Case& c :
         {Case{"9.90", "12.00", "¥9.9 ¥12"}, Case{"", "", "¥ ¥"}, Case{"", "8.50", "¥ ¥8.5"}}) {
        auto team = item();
        team->rawTeam_price = c.price;
        team->rawMarket_price = c.market;
        auto view = tip(team, 1);
        const auto& price = view->priceL().attributedText();
        ASSERT_TRUE(price.has_value());
        EXPECT_EQ(price->string(), c.text);
        const auto runs = price->runs();
        // The shortest text has three characters, a sign, a space and a sign, and still has to
        // split into three runs, so the first and last run below are never the same one.
        ASSERT_GE(runs.size(), 3u);
        const ui::Color green = ui::Color::rgb255(86, 186, 74);
        EXPECT_EQ(runs.front().attributes.font, ui::Font::named("HelveticaNeue", 10));
        EXPECT_EQ(runs.front().attributes.color, green);
        const auto last = runs.back().attributes;
        EXPECT_TRUE(last.strikethrough);
        EXPECT_EQ(last.color, ui::Color::rgb255(129, 129, 129));
        EXPECT_EQ(last.font, ui::Font::named("HelveticaNeue", 10));
        // Index 1 is the first digit only when there is a price. Without one it is the space
        // between the signs, which the large font is not expected on.
        if (*c.price) {
            EXPECT_EQ(price->attributesAt(1).font, ui::Font::named("HelveticaNeue", 24));
            EXPECT_EQ(price->attributesAt(1).color, green);
        }
    }
}

TEST_F(ZOPFBIPriceTipViewTest, TheReminderIsSetAndClearedForTheSalesStart) {
    auto team = item();
    auto view = tip(team, 4);
    // Another item starting at the same moment shares the reminder.
    auto twin = tip(item(8), 4);
    // The key is built from the start time and leaves out the item's id, which is why items 3 and
    // 8 share a reminder.
    EXPECT_EQ(ZOPFBIPriceTipView::reminderKey(*team), "zopfbiteams_1900000000");
    view->tipAction();
    const auto events = store->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].title, "Quilvane特卖抢购");
    // The link in the notes carries the start time and the reminder key as its token.
    EXPECT_EQ(
        events[0].notes,
        "点击去Quilvane购买 quilvane://vuz?time=1900000000&fromCalendar=1&token=zopfbiteams_1900000000");
    EXPECT_DOUBLE_EQ(events[0].startDate, kBegin);
    // The chip follows on the next turn of the main loop.
    EXPECT_EQ(chip(*view), "提醒我");
    core::RunLoop::main().runPending();
    EXPECT_EQ(chip(*view), "取消提醒");
    EXPECT_EQ(hud(), "已添加到提醒");
    // The twin was never tapped. Setting its team again makes it look the reminder up, and it
    // finds the one made through the other view.
    twin->setTeam(twin->team(), 4);
    EXPECT_EQ(chip(*twin), "取消提醒");

    // Removes the first message, so the text read at the end can only come from the deletion.
    stage.clearHud();
    // With the reminder set, the same tap takes the other branch and deletes the event.
    ASSERT_TRUE(host::TestDriver::tap(*view));
    core::RunLoop::main().runPending();
    EXPECT_TRUE(store->events().empty());
    EXPECT_EQ(chip(*view), "提醒我");
    EXPECT_EQ(hud(), "已删除提醒");
}

TEST_F(ZOPFBIPriceTipViewTest, WithoutCalendarAccessNothingIsWritten) {
    setAccess(AuthorizationStatus::Denied);
    auto view = tip(item(), 4);
    ASSERT_TRUE(host::TestDriver::tap(*view));
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u) << "the go-to-settings alert";
    EXPECT_TRUE(store->events().empty());
    EXPECT_EQ(chip(*view), "提醒我");

    // A reminder that exists is not found while access is undecided, and found again once granted.
    for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    setAccess(AuthorizationStatus::Authorized);
    ASSERT_TRUE(host::TestDriver::tap(*view));
    core::RunLoop::main().runPending();
    EXPECT_EQ(chip(*view), "取消提醒");
    setAccess(AuthorizationStatus::NotDetermined);
    // Passing the view its own team makes the chip look the reminder up again under the new access
    // status. The event itself stays in the store throughout.
    view->setTeam(view->team(), 4);
    EXPECT_EQ(chip(*view), "提醒我");
    setAccess(AuthorizationStatus::Authorized);
    view->setTeam(view->team(), 4);
    EXPECT_EQ(chip(*view), "取消提醒");
}

TEST_F(ZOPFBIPriceTipViewTest, ARefreshAfterTheViewWentAwayDoesNothing) {
    auto view = tip(item(), 4);
    ASSERT_TRUE(host::TestDriver::tap(*view));
    view->removeFromSuperview();
    // The window, this list and the local pointer all own the view. Each must let go, or the weak
    // pointer below would not expire.
    tips.clear();
    std::weak_ptr<ZOPFBIPriceTipView> gone = view;
    view.reset();
    // Checked before the loop turns: the refresh queued by the tap is still waiting and must not
    // keep the view alive.
    EXPECT_TRUE(gone.expired());
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_EQ(store->events().size(), 1u);
}

TEST(Shots, FlashSalePriceTips) {
    const auto store = std::make_shared<services::EventStore>(core::DataFolder::file("price-tip-shots.json"));
    core::UserDefaults::standard().remove("ZOPFBICalenderKey_zopfbiteams");
    services::Permissions::shared().setStatusForTesting(PermissionKind::Calendar,
                                                        AuthorizationStatus::Authorized);
    auto panel = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 300));
    panel->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    struct Tip {
        std::int64_t style;
        bool restricted;
        std::int64_t begin;
    };
    // The last two tips have the same style but start 60 apart, so their reminder keys differ and
    // only the last one shows as set.
    const Tip tipsShown[] = {{0, false, kBegin},     {0, true, kBegin},  {1, false, kBegin},
                             {2, false, kBegin},     {3, false, kBegin}, {4, false, kBegin},
                             {4, false, kBegin + 60}};
    // The last one shows a reminder that is set.
    RQActionOnCalendar set(store);
    // The reminder is saved before any view exists, because setTeam decides the chip's text from
    // what the store holds at that moment.
    set.setStartDate(kBegin + 60);
    set.saveEventWithKey("zopfbiteams_" + std::to_string(kBegin + 60));
    for (std::size_t i = 0; i < std::size(tipsShown); ++i) {
        auto team = item();
        team->presale = tipsShown[i].restricted;
        team->begin_time = tipsShown[i].begin;
        // Places the tips in rows of three: index 4 goes to column 1, row 1, at x 132 and y 102.
        auto view =
            std::make_shared<ZOPFBIPriceTipView>(ui::Rect(12 + (i % 3) * 120, 12 + (i / 3) * 90, 110, 70));
        view->setCalendarFactory([store] { return std::make_shared<RQActionOnCalendar>(store); });
        view->setTeam(team, tipsShown[i].style);
        panel->addSubview(view);
    }
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_TRUE(host::Screenshot::writeShot(*panel, "flashsale_price_tips"));
    // There is no TearDown here, so the test itself takes back the access it granted.
    services::Permissions::shared().resetForTesting();
}

}  // namespace
