/*
 * Checks how a permission request is settled: by the policy in the settings if it names the kind,
 * else by an answer remembered from before, and else by asking, after which the answer is kept in
 * a records file. Requests go through ask(), which runs the main loop to fetch the answer. Tests
 * of the shared object rely on the fixture clearing it and the settings around them. Tests of the
 * records build their own instances on a fresh path, where a second instance plays the next
 * launch.
 */
#include "platform/services/Permissions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace {

using core::RunLoop;
using namespace services;

// The shared object and the settings outlive a single test, so both are put back afterwards; the
// object is also cleared beforehand.
class PermissionsTest : public ::testing::Test {
  protected:
    void SetUp() override { Permissions::shared().resetForTesting(); }
    void TearDown() override {
        core::Settings::shared().setForTesting(nlohmann::json::object());
        Permissions::shared().resetForTesting();
    }
    // Gives nullopt if no answer came. That equals neither true nor false, so a lost answer fails
    // the callers' comparisons instead of passing as a refusal.
    std::optional<bool> ask(PermissionKind kind, Permissions& permissions = Permissions::shared()) {
        std::optional<bool> granted;
        permissions.request(kind, [&granted](bool g) { granted = g; });
        // Tests whether the optional is still empty, not what it holds: a refusal delivered too
        // early would fail here as well.
        EXPECT_FALSE(granted) << "the answer comes on the main loop";
        RunLoop::main().runPending();
        return granted;
    }
    // A file of its own in the data folder, for records that a later instance reads as a new launch would.
    static std::string freshPath() {
        // Counts on through the whole run, so two tests, or two cases of one loop, do not share a
        // file: permissions-test-1.json, then permissions-test-2.json.
        static int counter = 0;
        return core::DataFolder::file("permissions-test-" + std::to_string(++counter) + ".json");
    }
};

TEST_F(PermissionsTest, PolicyDecidesStatusAndAnswers) {
    // Kinds under "permissions" are settled without asking. "permissionAnswers" speaks for the
    // user: contacts is asked and refused. Microphone stands in neither, and asking for it ends in
    // a grant.
    core::Settings::shared().setForTesting(
        {{"permissions", {{"camera", "denied"}, {"photoLibrary", "restricted"}, {"calendar", "authorized"}}},
         {"permissionAnswers", {{"contacts", false}}}});
    struct Case {
        PermissionKind kind;
        AuthorizationStatus before;
        bool granted;
        AuthorizationStatus after;
        bool asked;
    };
    const Case cases[] = {
        {PermissionKind::Camera, AuthorizationStatus::Denied, false, AuthorizationStatus::Denied, false},
        {PermissionKind::PhotoLibrary, AuthorizationStatus::Restricted, false,
         AuthorizationStatus::Restricted, false},
        {PermissionKind::Calendar, AuthorizationStatus::Authorized, true, AuthorizationStatus::Authorized,
         false},
        {PermissionKind::Contacts, AuthorizationStatus::NotDetermined, false, AuthorizationStatus::Denied,
         true},
        {PermissionKind::Microphone, AuthorizationStatus::NotDetermined, true,
         AuthorizationStatus::Authorized, true},
    };
    for (const auto& c : cases) {
        const auto name = Permissions::name(c.kind);
        EXPECT_EQ(Permissions::shared().status(c.kind), c.before) << name;
        // The list of kinds asked grows from case to case, so only the difference tells about this
        // request: Contacts takes it from 0 to 1, Microphone from 1 to 2.
        const auto before = Permissions::shared().asked().size();
        EXPECT_EQ(ask(c.kind), c.granted) << name;
        EXPECT_EQ(Permissions::shared().status(c.kind), c.after) << name;
        EXPECT_EQ(Permissions::shared().asked().size() - before, c.asked ? 1u : 0u) << name;
    }
    // Decided once, answered the same without asking again.
    EXPECT_EQ(ask(PermissionKind::Contacts), false);
    EXPECT_EQ(Permissions::shared().asked().size(), 2u);
}

// The user's answer, a grant or a refusal, holds in the next launch without asking again.
TEST_F(PermissionsTest, AnswersSurviveANewLaunch) {
    const std::string path = freshPath();
    {
        // Gone before the next instance is built, which can then know these answers only from the
        // file. The answers set for testing belong to this instance alone.
        Permissions first(path);
        first.setAnswerForTesting(PermissionKind::Calendar, true);
        first.setAnswerForTesting(PermissionKind::Camera, false);
        EXPECT_EQ(ask(PermissionKind::Calendar, first), true);
        EXPECT_EQ(ask(PermissionKind::Camera, first), false);
    }
    Permissions next(path);
    const struct {
        PermissionKind kind;
        AuthorizationStatus status;
        bool granted;
    } cases[] = {
        {PermissionKind::Calendar, AuthorizationStatus::Authorized, true},
        {PermissionKind::Camera, AuthorizationStatus::Denied, false},
        {PermissionKind::Contacts, AuthorizationStatus::NotDetermined, true},
    };
    // The status is read before the request, because asking changes it: Contacts would no longer
    // be undetermined. Its grant also shows that Camera's refusal below comes from the file, not
    // from a default.
    for (const auto& c : cases) {
        EXPECT_EQ(next.status(c.kind), c.status) << Permissions::name(c.kind);
        EXPECT_EQ(ask(c.kind, next), c.granted) << Permissions::name(c.kind);
    }
    // Only the kind never answered before was asked.
    EXPECT_EQ(next.asked(), std::vector<PermissionKind>{PermissionKind::Contacts});
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The deployment's policy decides above a remembered answer; without it the answer holds again.
TEST_F(PermissionsTest, PolicyWinsOverARememberedAnswer) {
    const std::string path = freshPath();
    {
        Permissions first(path);
        // With no policy and no answer set, both requests are granted, so the file holds two
        // grants for the policy to override.
        ask(PermissionKind::Calendar, first);
        ask(PermissionKind::Microphone, first);
    }
    core::Settings::shared().setForTesting(
        {{"permissions", {{"calendar", "denied"}, {"microphone", "restricted"}}}});
    Permissions next(path);
    for (const auto& [kind, imposed] :
         {std::pair{PermissionKind::Calendar, AuthorizationStatus::Denied},
          std::pair{PermissionKind::Microphone, AuthorizationStatus::Restricted}}) {
        EXPECT_EQ(next.status(kind), imposed) << Permissions::name(kind);
        EXPECT_EQ(ask(kind, next), false) << Permissions::name(kind);
    }
    EXPECT_TRUE(next.asked().empty());
    // The same instance follows the change, so the policy is looked up at the time of the call and
    // not fixed at construction.
    core::Settings::shared().setForTesting(nlohmann::json::object());
    EXPECT_EQ(next.status(PermissionKind::Calendar), AuthorizationStatus::Authorized);
    // A new instance finds the grant too: the refusal given under the policy did not overwrite the
    // stored answer.
    EXPECT_EQ(Permissions(path).status(PermissionKind::Microphone), AuthorizationStatus::Authorized);
}

// A records file that cannot be read or understood is no answer at all: the user is asked, and the new
// answer is kept where the file can be written again.
TEST_F(PermissionsTest, DamagedOrUnreadableRecordsAreNotAsked) {
    const struct {
        const char* what;
        const char* content;  // nullptr: a folder stands where the file should be
        bool keptAfter;
    } cases[] = {
        {"not JSON", "{\"calendar\": \"author", true},
        {"not an object", "[\"authorized\"]", true},
        {"answers of the wrong kind", "{\"calendar\": true, \"camera\": \"restricted\"}", true},
        {"a folder", nullptr, false},
    };
    for (const auto& c : cases) {
        const std::string path = freshPath();
        if (c.content) {
            // The unnamed stream is closed at the end of the statement, so the content is on disk
            // before the instance below reads it.
            std::ofstream(path) << c.content;
        } else {
            std::filesystem::create_directory(path);
        }
        Permissions damaged(path);
        EXPECT_EQ(damaged.status(PermissionKind::Calendar), AuthorizationStatus::NotDetermined) << c.what;
        EXPECT_EQ(damaged.status(PermissionKind::Camera), AuthorizationStatus::NotDetermined) << c.what;
        EXPECT_EQ(ask(PermissionKind::Calendar, damaged), true) << c.what;
        EXPECT_EQ(damaged.asked().size(), 1u) << c.what;
        // The instance holds the new answer even where the file could not be written; the fresh
        // instance in the next check shows what reached the disk.
        EXPECT_EQ(damaged.status(PermissionKind::Calendar), AuthorizationStatus::Authorized) << c.what;
        EXPECT_EQ(Permissions(path).status(PermissionKind::Calendar),
                  c.keptAfter ? AuthorizationStatus::Authorized : AuthorizationStatus::NotDetermined)
            << c.what;
    }
}

// The tests' fresh start forgets the stored answers too, so that none reaches the next test.
TEST_F(PermissionsTest, ResetForgetsTheStoredAnswers) {
    Permissions::shared().setAnswerForTesting(PermissionKind::Location, false);
    EXPECT_EQ(ask(PermissionKind::Location), false);
    // Without a stored answer to begin with, the last check below would pass without proving
    // anything.
    ASSERT_TRUE(std::filesystem::exists(Permissions::shared().filePath()));
    Permissions::shared().resetForTesting();
    EXPECT_EQ(Permissions::shared().status(PermissionKind::Location), AuthorizationStatus::NotDetermined);
    // The shared object may have forgotten only its own copy; a new instance on the same path
    // shows that the disk holds no answer either.
    EXPECT_EQ(Permissions(Permissions::shared().filePath()).status(PermissionKind::Location),
              AuthorizationStatus::NotDetermined);
}

}  // namespace
