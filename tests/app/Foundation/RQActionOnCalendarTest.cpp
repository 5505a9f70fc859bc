#include "app/Foundation/RQActionOnCalendar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/RQCalendarKeyIndex.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/services/EventStore.h"
#include "platform/services/Permissions.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using services::AuthorizationStatus;
using services::PermissionKind;

constexpr double kNow = 1700000000;
constexpr const char* kFutureKey = "zoptohometeams_4102444800";
constexpr const char* kIndexName = "ZOPFBICalenderKey_zoptohometeams";

class RQActionOnCalendarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        storePath = core::DataFolder::file("reminders-" + std::to_string(++counter) + ".json");
        store = std::make_shared<services::EventStore>(storePath);
        core::RunLoop::main().setEpochSeconds(kNow);
        services::Permissions::shared().resetForTesting();
        setStatus(AuthorizationStatus::Authorized);
        for (const char* name : {kIndexName, "ZOPFBICalenderKey_sale", "ZOPFBICalenderKey_plain"}) {
            core::UserDefaults::standard().remove(name);
        }
    }
    void TearDown() override {
        core::AtomicFile::setBeforeRenameHookForTesting(nullptr);
        RQActionOnCalendar::setPruneQueueForTesting(nullptr);
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        services::Permissions::shared().resetForTesting();
        core::RunLoop::main().runUntilIdle(5);
    }

    static void setStatus(AuthorizationStatus status) {
        services::Permissions::shared().setStatusForTesting(PermissionKind::Calendar, status);
    }

    // An action filled in as the to-home page fills it.
    std::shared_ptr<RQActionOnCalendar> action(double start = 4102444800) const {
        auto a = std::make_shared<RQActionOnCalendar>(store);
        a->setStartDate(start);
        a->setTitle("上门服务开抢");
        a->setLocation("梧桐苑");
        a->setNotes("quilvane://tohome?id=3");
        a->setAlarm(-300);
        return a;
    }

    // The text the key window's HUD shows after the main loop ran ("" when none).
    std::string hudText() {
        core::RunLoop::main().runPending();
        const auto hud = getExistHUD(stage.window());
        return hud && hud->superview() ? hud->labelText() : "";
    }
    void clearHud() { stage.clearHud(); }

    // Fails every write of the calendar file from the `failing`-th on (counting from 1).
    void failCalendarWritesFrom(int failing) {
        auto count = std::make_shared<int>(0);
        core::AtomicFile::setBeforeRenameHookForTesting([this, failing, count](const std::string& path) {
            return path != storePath || ++*count < failing;
        });
    }

    static nlohmann::json indexOf(const std::string& name) {
        return core::UserDefaults::standard().object(name).value_or(nlohmann::json::object());
    }

    std::string storePath;
    std::shared_ptr<services::EventStore> store;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(RQActionOnCalendarTest, SaveWritesTheEventItsReminderAndTheKey) {
    auto a = action();
    EXPECT_TRUE(a->isReminder());
    EXPECT_DOUBLE_EQ(action()->alarm() + 300, 0);
    a->saveEventWithKey(kFutureKey);
    EXPECT_EQ(a->saveKey(), kFutureKey);
    EXPECT_EQ(hudText(), "已添加到提醒");

    ASSERT_EQ(store->events().size(), 1u);
    const services::CalendarEvent event = store->events()[0];
    EXPECT_EQ(event.title, "上门服务开抢");
    EXPECT_EQ(event.location, "梧桐苑");
    EXPECT_EQ(event.notes, "quilvane://tohome?id=3");
    EXPECT_DOUBLE_EQ(event.startDate, 4102444800);
    EXPECT_DOUBLE_EQ(event.endDate, 4102444860);
    EXPECT_EQ(event.alarmOffset, -300.0);
    ASSERT_EQ(store->reminders().size(), 1u);
    const services::CalendarReminder reminder = store->reminders()[0];
    EXPECT_EQ(reminder.title, "上门服务开抢");
    EXPECT_EQ(reminder.alarmDate, 4102444800.0);

    EXPECT_EQ(RQActionOnCalendar::dicKeyWithKey(kFutureKey), kIndexName);
    EXPECT_EQ(
        indexOf(kIndexName),
        (nlohmann::json{{kFutureKey, {{"event", event.identifier}, {"reminder", reminder.identifier}}}}));
    EXPECT_TRUE(action()->hasSaveEvent(kFutureKey));
    EXPECT_EQ(action()->eventWithSaveKey(kFutureKey)->identifier, event.identifier);

    clearHud();
    auto again = action();
    again->setEndDate(4102448400.0);
    again->saveEventWithKey(kFutureKey);
    EXPECT_EQ(hudText(), "已添加到提醒");
    EXPECT_EQ(store->events().size(), 1u) << "an existing reminder is not written twice";
    EXPECT_EQ(store->reminders().size(), 1u);
}

TEST_F(RQActionOnCalendarTest, EndAndReminderAreTheCallersChoice) {
    auto a = action();
    a->setEndDate(4102448400.0);
    a->setReminder(false);
    a->saveEventWithKey(kFutureKey);
    ASSERT_EQ(store->events().size(), 1u);
    EXPECT_DOUBLE_EQ(store->events()[0].endDate, 4102448400);
    EXPECT_TRUE(store->reminders().empty());
    EXPECT_EQ(RQCalendarKeyIndex::entry(kFutureKey)->reminderIdentifier, "");
}

TEST_F(RQActionOnCalendarTest, AFailedEventSaveWritesNoReminderAndNoKey) {
    failCalendarWritesFrom(1);
    action()->saveEventWithKey(kFutureKey);
    EXPECT_EQ(hudText(), "");
    EXPECT_TRUE(store->events().empty());
    EXPECT_TRUE(store->reminders().empty());
    EXPECT_FALSE(RQCalendarKeyIndex::entry(kFutureKey));
}

TEST_F(RQActionOnCalendarTest, AnEmptyKeyWritesTheEventWithoutRememberingIt) {
    action()->saveEventWithKey("");
    EXPECT_EQ(hudText(), "已添加到提醒");
    EXPECT_EQ(store->events().size(), 1u);
    EXPECT_EQ(store->reminders().size(), 1u);
    EXPECT_EQ(indexOf("ZOPFBICalenderKey_"), nlohmann::json::object());
    EXPECT_FALSE(action()->hasSaveEvent(""));
}

TEST_F(RQActionOnCalendarTest, RemoveTakesTheEventTheReminderAndTheKey) {
    action()->saveEventWithKey(kFutureKey);
    action()->saveEventWithKey("zoptohometeams_4102531200");
    core::RunLoop::main().runPending();
    clearHud();

    auto fresh = std::make_shared<RQActionOnCalendar>(store);  // no saveKey of its own
    fresh->removeEventWithKey(kFutureKey);
    EXPECT_EQ(hudText(), "已删除提醒");
    EXPECT_FALSE(action()->hasSaveEvent(kFutureKey));
    EXPECT_FALSE(indexOf(kIndexName).contains(kFutureKey));
    EXPECT_EQ(store->events().size(), 1u);
    EXPECT_EQ(store->reminders().size(), 1u) << "the removed event's alarm is gone with it";
    const auto other = RQCalendarKeyIndex::entry("zoptohometeams_4102531200");
    ASSERT_TRUE(other);
    EXPECT_EQ(store->events()[0].identifier, other->eventIdentifier);
    EXPECT_EQ(store->reminders()[0].identifier, other->reminderIdentifier);
}

TEST_F(RQActionOnCalendarTest, ARefusedRemovalKeepsTheKeyAndSaysNothing) {
    // The first write of a removal takes the reminder, the second the event.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        action()->saveEventWithKey(kFutureKey);
        core::RunLoop::main().runPending();
        clearHud();

        failCalendarWritesFrom(failing);
        action()->removeEventWithKey(kFutureKey);
        EXPECT_EQ(hudText(), "");
        EXPECT_TRUE(action()->hasSaveEvent(kFutureKey)) << "the key still finds its event";
        EXPECT_EQ(store->reminders().size(), failing == 1 ? 1u : 0u);

        core::AtomicFile::setBeforeRenameHookForTesting(nullptr);
        action()->removeEventWithKey(kFutureKey);
        EXPECT_EQ(hudText(), "已删除提醒");
        EXPECT_TRUE(store->events().empty());
        EXPECT_TRUE(store->reminders().empty());
        EXPECT_FALSE(RQCalendarKeyIndex::entry(kFutureKey));
    }
}

TEST_F(RQActionOnCalendarTest, AnEventDeletedInTheCalendarIsNoLongerFound) {
    action()->saveEventWithKey(kFutureKey);
    const auto entry = RQCalendarKeyIndex::entry(kFutureKey);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(store->removeEvent(entry->eventIdentifier));
    EXPECT_FALSE(action()->hasSaveEvent(kFutureKey));
    EXPECT_TRUE(RQCalendarKeyIndex::entry(kFutureKey)) << "the key stays until removed or past";

    // Removing it then still takes the alarm that was left.
    clearHud();
    action()->removeEventWithKey(kFutureKey);
    EXPECT_EQ(hudText(), "已删除提醒");
    EXPECT_TRUE(store->reminders().empty());
    EXPECT_FALSE(RQCalendarKeyIndex::entry(kFutureKey));
}

TEST_F(RQActionOnCalendarTest, RemovingAKeyWithoutEventStillSaysRemoved) {
    action()->removeEventWithKey("zoptohometeams_123");
    EXPECT_EQ(hudText(), "已删除提醒");
    EXPECT_EQ(indexOf(kIndexName), nlohmann::json::object());
}

TEST_F(RQActionOnCalendarTest, RefusedAccessShowsTheSettingsAlertAndSavesNothing) {
    action()->saveEventWithKey(kFutureKey);
    for (auto status : {AuthorizationStatus::Denied, AuthorizationStatus::Restricted}) {
        SCOPED_TRACE(static_cast<int>(status));
        setStatus(status);
        EXPECT_FALSE(action()->hasSaveEvent(kFutureKey)) << "the calendar cannot be read";
        auto a = action(4102531200);
        a->saveEventWithKey("zoptohometeams_4102531200");
        core::RunLoop::main().runPending();
        const auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->message(), "请打开设置-隐私-日历\n允许“Quilvane”访问日历");
        alerts[0]->dismissWithClickedButtonIndex(0, false);
        EXPECT_FALSE(RQCalendarKeyIndex::entry("zoptohometeams_4102531200"));
        EXPECT_TRUE(services::Permissions::shared().asked().empty()) << "a decided user is not asked again";
    }
    setStatus(AuthorizationStatus::Authorized);
    EXPECT_EQ(store->events().size(), 1u);
}

TEST_F(RQActionOnCalendarTest, AnUndecidedUserIsAskedFirst) {
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        services::Permissions::shared().resetForTesting();
        services::Permissions::shared().setAnswerForTesting(PermissionKind::Calendar, granted);
        // The caller lets go of the action at once; it lives on for the answer.
        action()->saveEventWithKey(kFutureKey);
        EXPECT_TRUE(store->events().empty()) << "nothing before the answer";
        EXPECT_EQ(hudText(), granted ? "已添加到提醒" : "");
        EXPECT_EQ(store->events().size(), granted ? 1u : 0u);
        EXPECT_EQ(RQCalendarKeyIndex::entry(kFutureKey).has_value(), granted);
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty()) << "a refused request is silent";
        EXPECT_EQ(services::Permissions::shared().asked(),
                  std::vector<PermissionKind>{PermissionKind::Calendar});
    }
}

TEST_F(RQActionOnCalendarTest, SavingPrunesThePastKeysOfItsPrefix) {
    RQCalendarKeyIndex::setEntry("zoptohometeams_1600000000", {"old", ""});
    RQCalendarKeyIndex::setEntry("zoptohometeams", {"timeless", ""});
    RQCalendarKeyIndex::setEntry("sale_1600000000", {"other prefix", ""});

    const std::string pastKey = "zoptohometeams_" + std::to_string(static_cast<long long>(kNow) - 1);
    action(kNow - 1)->saveEventWithKey(pastKey);
    EXPECT_TRUE(RQCalendarKeyIndex::entry(pastKey)) << "written first";
    core::RunLoop::main().runPending();
    EXPECT_FALSE(RQCalendarKeyIndex::entry(pastKey)) << "then pruned";
    EXPECT_FALSE(RQCalendarKeyIndex::entry("zoptohometeams_1600000000"));
    EXPECT_TRUE(RQCalendarKeyIndex::entry("zoptohometeams"));
    EXPECT_TRUE(RQCalendarKeyIndex::entry("sale_1600000000"));
}

TEST_F(RQActionOnCalendarTest, PruningNeverLosesAKeySavedMeanwhile) {
    // Prunes run whenever the queue gets to them, in either order; what each writes back must still hold
    // every key saved after it was scheduled.
    for (bool newestFirst : {true, false}) {
        SCOPED_TRACE(newestFirst);
        core::UserDefaults::standard().remove(kIndexName);
        std::vector<std::function<void()>> prunes;
        RQActionOnCalendar::setPruneQueueForTesting(
            [&](std::function<void()> task) { prunes.push_back(task); });

        const std::string pastKey = "zoptohometeams_" + std::to_string(static_cast<long long>(kNow) - 60);
        action(kNow - 60)->saveEventWithKey(pastKey);
        action()->saveEventWithKey(kFutureKey);
        ASSERT_EQ(prunes.size(), 2u);
        if (newestFirst) std::swap(prunes[0], prunes[1]);
        for (auto& prune : prunes) prune();

        EXPECT_TRUE(action()->hasSaveEvent(kFutureKey));
        EXPECT_FALSE(RQCalendarKeyIndex::entry(pastKey));
    }
}

TEST_F(RQActionOnCalendarTest, AKeyPrefixIsDataNeverAPath) {
    const auto before = [] {
        std::set<std::string> names;
        for (const auto& item : std::filesystem::recursive_directory_iterator(core::DataFolder::path())) {
            names.insert(item.path().string());
        }
        return names;
    };
    action()->saveEventWithKey("sale_4102444800");  // the calendar's and the defaults' files exist now
    const auto filesBefore = before();
    const std::string key = "../../../tmp/qv-calendar-escape_4102444800";
    action()->saveEventWithKey(key);
    core::RunLoop::main().runPending();
    EXPECT_EQ(RQActionOnCalendar::dicKeyWithKey(key), "ZOPFBICalenderKey_../../../tmp/qv-calendar-escape");
    EXPECT_TRUE(action()->hasSaveEvent(key));
    EXPECT_TRUE(indexOf("ZOPFBICalenderKey_../../../tmp/qv-calendar-escape").contains(key));
    EXPECT_FALSE(std::filesystem::exists("/tmp/qv-calendar-escape"));
    EXPECT_EQ(before(), filesBefore) << "no file is named after a key";
    action()->removeEventWithKey(key);
    EXPECT_FALSE(action()->hasSaveEvent(key));
    core::UserDefaults::standard().remove("ZOPFBICalenderKey_../../../tmp/qv-calendar-escape");
}

// The feedback of a saved reminder and of a refused calendar, over a plain screen.
TEST(Shots, CalendarReminder) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    services::Permissions::shared().resetForTesting();
    services::Permissions::shared().setStatusForTesting(PermissionKind::Calendar,
                                                        AuthorizationStatus::Authorized);
    stage.window().setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    auto action = std::make_shared<RQActionOnCalendar>(
        std::make_shared<services::EventStore>(core::DataFolder::file("reminder-shot.json")));
    action->setStartDate(4102444800);
    action->setTitle("上门服务开抢");
    action->saveEventWithKey("zoptohometeams_4102444800");
    core::RunLoop::main().advance(0.5);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "calendar_reminder_added"));
    action->removeEventWithKey("zoptohometeams_4102444800");
    core::RunLoop::main().advance(0.5);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "calendar_reminder_removed"));
    core::RunLoop::main().advance(2);

    services::Permissions::shared().setStatusForTesting(PermissionKind::Calendar,
                                                        AuthorizationStatus::Denied);
    action->saveEventWithKey("zoptohometeams_4102444800");
    core::RunLoop::main().advance(0.5);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "calendar_reminder_denied"));
    for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    services::Permissions::shared().resetForTesting();
}

}  // namespace
