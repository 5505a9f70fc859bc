#include "platform/services/Permissions.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace {

using core::RunLoop;
using namespace services;

class PermissionsTest : public ::testing::Test {
  protected:
    void SetUp() override { Permissions::shared().resetForTesting(); }
    void TearDown() override {
        core::Settings::shared().setForTesting(nlohmann::json::object());
        Permissions::shared().resetForTesting();
    }
    std::optional<bool> ask(PermissionKind kind) {
        std::optional<bool> granted;
        Permissions::shared().request(kind, [&granted](bool g) { granted = g; });
        EXPECT_FALSE(granted) << "the answer comes on the main loop";
        RunLoop::main().runPending();
        return granted;
    }
};

TEST_F(PermissionsTest, PolicyDecidesStatusAndAnswers) {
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
        const auto before = Permissions::shared().asked().size();
        EXPECT_EQ(ask(c.kind), c.granted) << name;
        EXPECT_EQ(Permissions::shared().status(c.kind), c.after) << name;
        EXPECT_EQ(Permissions::shared().asked().size() - before, c.asked ? 1u : 0u) << name;
    }
    // Decided once, answered the same without asking again.
    EXPECT_EQ(ask(PermissionKind::Contacts), false);
    EXPECT_EQ(Permissions::shared().asked().size(), 2u);
}

}  // namespace
