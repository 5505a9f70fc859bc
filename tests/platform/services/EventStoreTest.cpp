/*
 * Saves, finds and removes calendar events and reminders, and checks that the file behind a store
 * decides what it knows, not the object. The fixture gives each test a file name of its own and
 * grants calendar access. The tests then reopen the file, deny access, damage the file, share it
 * between stores or make its writes fail. Permissions and the rename hook are process-wide, so
 * both are put back after each test.
 */
#include "platform/services/EventStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"

namespace {

using namespace services;

class EventStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static, so the number goes on from test to test: calendar-test-1.json, then
        // calendar-test-2.json.
        static int counter = 0;
        path = core::DataFolder::file("calendar-test-" + std::to_string(++counter) + ".json");
        Permissions::shared().resetForTesting();
        Permissions::shared().setStatusForTesting(PermissionKind::Calendar, AuthorizationStatus::Authorized);
    }
    void TearDown() override {
        // Cleared here as well, so that a test which ends early cannot leave later tests with
        // failing writes.
        core::AtomicFile::setBeforeRenameHookForTesting(nullptr);
        Permissions::shared().resetForTesting();
    }
    std::string path;
};

TEST_F(EventStoreTest, EventsAndRemindersSurviveANewInstance) {
    std::string eventId, reminderId;
    {
        EventStore store(path);
        // The identifier starts empty because saveEvent fills it in, in the caller's own object,
        // once the event is stored.
        CalendarEvent event{"",         "上门服务开抢",           "梧桐苑", 4102444800,
                            4102444860, "quilvane://tohome?id=3", -300.0};
        ASSERT_TRUE(store.saveEvent(event));
        eventId = event.identifier;
        CalendarReminder reminder{"", "上门服务开抢", 4102444800.0};
        ASSERT_TRUE(store.saveReminder(reminder));
        reminderId = reminder.identifier;
        EXPECT_FALSE(eventId.empty());
        EXPECT_NE(eventId, reminderId);
    }
    // The first store is gone by now, so everything found from here on has to come from the file.
    EventStore reopened(path);
    const auto event = reopened.event(eventId);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->title, "上门服务开抢");
    EXPECT_EQ(event->location, "梧桐苑");
    EXPECT_EQ(event->startDate, 4102444800);
    EXPECT_EQ(event->endDate, 4102444860);
    EXPECT_EQ(event->notes, "quilvane://tohome?id=3");
    EXPECT_EQ(event->alarmOffset, -300.0);
    ASSERT_TRUE(reopened.reminder(reminderId));
    EXPECT_EQ(reopened.reminder(reminderId)->alarmDate, 4102444800.0);

    EXPECT_TRUE(reopened.removeEvent(eventId));
    EXPECT_FALSE(reopened.removeEvent(eventId)) << "already gone";
    EXPECT_FALSE(EventStore(path).event(eventId)) << "the removal survives too";
    EXPECT_TRUE(EventStore(path).reminder(reminderId));
    // Only the owner may read and write the file (mode 0600). The mask leaves just the permission
    // bits to compare.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(EventStoreTest, WithoutAccessNothingIsSavedOrFound) {
    EventStore store(path);
    CalendarEvent event{"", "t", "", 1, 2, "", std::nullopt};
    ASSERT_TRUE(store.saveEvent(event));
    // The store is already open, so this works only if access is looked up on each call and not
    // once when the store is made.
    Permissions::shared().setStatusForTesting(PermissionKind::Calendar, AuthorizationStatus::Denied);
    CalendarEvent other{"", "u", "", 1, 2, "", std::nullopt};
    EXPECT_FALSE(store.saveEvent(other));
    EXPECT_TRUE(other.identifier.empty());
    EXPECT_FALSE(store.event(event.identifier));
    EXPECT_FALSE(store.removeEvent(event.identifier));
    // events() still lists the stored event without access, which shows that the refused save and
    // removal left the list as it was.
    EXPECT_EQ(store.events().size(), 1u);
}

TEST_F(EventStoreTest, AccessRequestAnswersOnTheMainLoop) {
    // Takes back the access granted in SetUp, so the status is undetermined again and the request
    // gets the prepared refusal.
    Permissions::shared().resetForTesting();
    Permissions::shared().setAnswerForTesting(PermissionKind::Calendar, false);
    EventStore store(path);
    EXPECT_EQ(EventStore::authorizationStatus(), AuthorizationStatus::NotDetermined);
    std::optional<bool> granted;
    store.requestAccess([&](bool g) { granted = g; });
    // Tests that the optional is empty, so no answer has come yet. After the loop has run, it has
    // to hold the value false, which is a refusal and not a missing answer.
    EXPECT_FALSE(granted);
    core::RunLoop::main().runPending();
    EXPECT_EQ(granted, false);
    EXPECT_EQ(EventStore::authorizationStatus(), AuthorizationStatus::Denied);
}

TEST_F(EventStoreTest, DamagedFileStartsEmpty) {
    // Nothing has been saved to this path yet, so its folder may not exist.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    { std::ofstream(path) << "{not json"; }
    EventStore store(path);
    EXPECT_TRUE(store.events().empty());
    CalendarEvent event{"", "t", "", 1, 2, "", std::nullopt};
    EXPECT_TRUE(store.saveEvent(event));
    // A new store finds the event, so the save replaced the damaged text with a readable file.
    EXPECT_TRUE(EventStore(path).event(event.identifier));
}

TEST_F(EventStoreTest, StoresOnOneFileSeeEachOthersChanges) {
    // Both stores are made before anything is saved, so neither can rely on what it read at the
    // start.
    EventStore early(path);
    EventStore late(path);
    CalendarEvent first{"", "first", "", 1, 2, "", std::nullopt};
    ASSERT_TRUE(late.saveEvent(first));
    ASSERT_TRUE(early.event(first.identifier)) << "made before the save, still sees it";
    CalendarEvent second{"", "second", "", 3, 4, "", std::nullopt};
    // This store has to write the first event along with its own. Writing only what it knew when
    // it was made would lose that event and leave one instead of two.
    ASSERT_TRUE(early.saveEvent(second));
    CalendarReminder reminder{"", "second", 3.0};
    ASSERT_TRUE(early.saveReminder(reminder));
    EXPECT_EQ(late.events().size(), 2u) << "no store writes back a stale list";
    ASSERT_TRUE(late.removeReminder(reminder.identifier));
    EXPECT_FALSE(early.reminder(reminder.identifier));
    EXPECT_EQ(EventStore(path).events().size(), 2u);
}

TEST_F(EventStoreTest, AFailedWriteChangesNothing) {
    EventStore store(path);
    CalendarEvent event{"", "t", "", 1, 2, "", std::nullopt};
    CalendarReminder reminder{"", "t", 1.0};
    ASSERT_TRUE(store.saveEvent(event));
    ASSERT_TRUE(store.saveReminder(reminder));
    // Returning false stops a write just before the new file would replace the old one, so the old
    // contents stay.
    core::AtomicFile::setBeforeRenameHookForTesting([](const std::string&) { return false; });

    CalendarEvent other{"", "u", "", 1, 2, "", std::nullopt};
    EXPECT_FALSE(store.saveEvent(other));
    EXPECT_TRUE(other.identifier.empty()) << "an unsaved event gets no identifier";
    CalendarReminder otherReminder{"", "u", 1.0};
    EXPECT_FALSE(store.saveReminder(otherReminder));
    EXPECT_TRUE(otherReminder.identifier.empty());
    // A removal that cannot be written reports false and must leave the entry in place, as the
    // lookups below confirm.
    EXPECT_FALSE(store.removeEvent(event.identifier));
    EXPECT_FALSE(store.removeReminder(reminder.identifier));

    core::AtomicFile::setBeforeRenameHookForTesting(nullptr);
    // One event and one reminder: the refused saves added nothing, and the refused removals took
    // nothing away.
    EXPECT_EQ(store.events().size(), 1u);
    EXPECT_TRUE(store.event(event.identifier));
    EXPECT_TRUE(store.reminder(reminder.identifier));
    EXPECT_EQ(store.reminders().size(), 1u);
}

}  // namespace
