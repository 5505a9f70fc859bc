#include "app/App/ZOPWebRemind.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/Foundation/RQActionOnCalendar.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/services/EventStore.h"
#include "platform/services/Permissions.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using services::AuthorizationStatus;
using services::PermissionKind;
using Query = std::map<std::string, std::string>;

constexpr double kNow = 1700000000;

// Reminders of a page on a calendar file of the test's own, with the calendar permission given.
class ZOPWebRemindTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        storePath = core::DataFolder::file("web-reminders-" + std::to_string(++counter) + ".json");
        store = std::make_shared<services::EventStore>(storePath);
        core::RunLoop::main().setEpochSeconds(kNow);
        services::Permissions::shared().resetForTesting();
        setStatus(AuthorizationStatus::Authorized);
    }
    void TearDown() override {
        core::AtomicFile::setBeforeRenameHookForTesting(nullptr);
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        services::Permissions::shared().resetForTesting();
        core::RunLoop::main().runUntilIdle(5);
    }
    static void setStatus(AuthorizationStatus status) {
        services::Permissions::shared().setStatusForTesting(PermissionKind::Calendar, status);
    }
    // The page's answer once the main loop has nothing left to do, if any.
    std::optional<std::string> serve(const Query& query) {
        auto script = std::make_shared<std::optional<std::string>>();
        // The page's calendar lives on while the save it started finishes, as the web page keeps it.
        const auto calendar = std::make_shared<RQActionOnCalendar>(store);
        ZOPWebRemind::serve(query, calendar, [script](const std::string& text) { *script = text; });
        core::RunLoop::main().runUntilIdle(5);
        return *script;
    }
    static Query set(const std::string& timestamp, const std::string& callback = "reminded") {
        return {{"type", "campaign"},    {"method", "set"},      {"timestamp", timestamp},
                {"title", "苹果开抢了"}, {"content", "VUZ特卖"}, {"action", "quilvane://team?id=3"},
                {"callback", callback}};
    }

    std::string storePath;
    std::shared_ptr<services::EventStore> store;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(ZOPWebRemindTest, SetWritesTheReminderAndTellsThePage) {
    EXPECT_EQ(serve(set("1800000000")), "window.reminded(1)");
    const auto events = store->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].title, "苹果开抢了");
    EXPECT_EQ(events[0].notes, "VUZ特卖 quilvane://team?id=3");
    EXPECT_DOUBLE_EQ(events[0].startDate, 1800000000);
    // The key is "<type>_<timestamp>" with the timestamp read as an integer.
    EXPECT_TRUE(RQActionOnCalendar(store).hasSaveEvent("campaign_1800000000"));
    // Set again: already there, still 1, nothing written twice.
    EXPECT_EQ(serve(set("1800000000.7")), "window.reminded(1)");
    EXPECT_EQ(store->events().size(), 1u);
    // Without a callback no script runs.
    EXPECT_EQ(serve(set("1800000100", "")), std::nullopt);
    EXPECT_EQ(store->events().size(), 2u);
}

TEST_F(ZOPWebRemindTest, ASetThatWritesNothingAnswersZero) {
    // Refused: the go-to-settings alert, nothing written, 0 for the page.
    setStatus(AuthorizationStatus::Denied);
    EXPECT_EQ(serve(set("1800000000")), "window.reminded(0)");
    EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    setStatus(AuthorizationStatus::Authorized);
    EXPECT_TRUE(store->events().empty());
    // The calendar cannot be written.
    core::AtomicFile::setBeforeRenameHookForTesting([](const std::string&) { return false; });
    EXPECT_EQ(serve(set("1800000000")), "window.reminded(0)");
    core::AtomicFile::setBeforeRenameHookForTesting(nullptr);
}

TEST_F(ZOPWebRemindTest, AnOpenAccessQuestionIsAnsweredOnceDecided) {
    // The resident is asked first; the page learns the outcome of their choice, not the state before it.
    for (const bool granted : {true, false}) {
        services::Permissions::shared().resetForTesting();
        setStatus(AuthorizationStatus::NotDetermined);
        services::Permissions::shared().setAnswerForTesting(PermissionKind::Calendar, granted);
        const std::string timestamp = granted ? "1800000000" : "1800000100";
        EXPECT_EQ(serve(set(timestamp)), granted ? "window.reminded(1)" : "window.reminded(0)");
        setStatus(AuthorizationStatus::Authorized);
        EXPECT_EQ(RQActionOnCalendar(store).hasSaveEvent("campaign_" + timestamp), granted);
    }
}

TEST_F(ZOPWebRemindTest, AQueryAnswersEachTimestamp) {
    // Times to come: reminders of past times are pruned once saved.
    serve(set("1800000100", ""));
    EXPECT_EQ(serve({{"type", "campaign"},
                     {"method", "query"},
                     {"timestamp", "1800000100,1800000200"},
                     {"callback", "a.b"}}),
              R"(window.a.b({"1800000100":1,"1800000200":0}))");
    // Another type has its own keys; a missing method is a query too.
    EXPECT_EQ(serve({{"type", "other"}, {"timestamp", "100"}, {"callback", "cb"}}),
              R"(window.cb({"100":0}))");
    EXPECT_EQ(serve({{"type", "campaign"}, {"method", "query"}, {"timestamp", "100"}}), std::nullopt);
}

TEST_F(ZOPWebRemindTest, OnlyPlainCallbackNamesAreCalled) {
    for (const char* good : {"cb", "_cb", "$", "app.reminders.done", "a1.b2", "A$_9"}) {
        EXPECT_TRUE(ZOPWebRemind::isCallbackName(good)) << good;
    }
    for (const char* bad : {"", "1cb", "a.1b", ".a", "a.", "a..b", "a(1)", "a;alert(1)", "a b", "a[0]", "a-b",
                            "名字", "a\nb"}) {
        EXPECT_FALSE(ZOPWebRemind::isCallbackName(bad)) << bad;
    }
    // A bad name gets no script, but the reminder is still written.
    EXPECT_EQ(serve(set("1800000000", "x);alert(document.cookie")), std::nullopt);
    EXPECT_EQ(store->events().size(), 1u);
    EXPECT_EQ(serve({{"type", "campaign"}, {"timestamp", "1800000000"}, {"callback", "f()"}}), std::nullopt);
}

}  // namespace
