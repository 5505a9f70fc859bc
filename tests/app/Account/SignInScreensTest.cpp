// The sign-in, SMS-code, registration, reset and change-password screens driven as a resident would, with the
// server's answers scripted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Account/Public/ZOPAccountScreens.h"
#include "app/Account/ZOPCodeLoginViewController.h"
#include "app/Account/ZOPLoginViewController.h"
#include "app/Account/ZOPReSetPasswardViewController.h"
#include "app/Account/ZOPRegistViewController.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/host/TestDriver.h"
#include "platform/services/Analytics.h"
#include "tests/app/Account/support/AccountStage.h"
#include "tests/app/Manager/support/RecordingClient.h"

using nlohmann::json;

namespace {

constexpr const char* kMobile = "13812345678";
constexpr const char* kPassword = "secret7";

class SignInScreens : public ::testing::Test {
  protected:
    SignInScreens() { stage.send = server.sources().send; }

    // The calls of one server method, in order.
    std::vector<apitest::RecordingClient::Call*> calls(const std::string& api) {
        std::vector<apitest::RecordingClient::Call*> found;
        for (auto& call : server.calls) {
            if (call.api == api) found.push_back(&call);
        }
        return found;
    }
    std::size_t indexOf(const apitest::RecordingClient::Call* call) const {
        return static_cast<std::size_t>(call - server.calls.data());
    }
    void succeedLast(const std::string& api, const json& data = nullptr) {
        auto found = calls(api);
        ASSERT_FALSE(found.empty()) << api;
        server.succeed(indexOf(found.back()), data);
        stage.settle();
    }
    void failLast(const std::string& api, std::int64_t code) {
        auto found = calls(api);
        ASSERT_FALSE(found.empty()) << api;
        server.fail(indexOf(found.back()), ZOPError::server(code, {{"code", code}, {"msg", "不行"}}));
        stage.settle();
    }
    static json user(std::int64_t id, std::int64_t verifyCodeLogin = 0) {
        return {{"id", id},
                {"mobile", kMobile},
                {"token", "token-" + std::to_string(id)},
                {"verifyCodeLogin", verifyCodeLogin}};
    }
    template <class Screen>
    Screen* topScreen() {
        return dynamic_cast<Screen*>(stage.top());
    }
    bool sawEvent(const std::string& name) const {
        for (const auto& record : services::Analytics::shared().records()) {
            if (record.kind == "event" && record.name == name) return true;
        }
        return false;
    }

    accounttest::AccountStage stage;
    apitest::RecordingClient server;
};

// --- The login screen ---

TEST_F(SignInScreens, EachFormEnablesItsSubmitButtonOnlyWhenItsFieldsHoldEnough) {
    struct Step {
        int field;
        std::string text;
        bool enabled;
    };
    auto run = [&](const char* form, std::vector<ui::TextField*> fields, ui::Button& button,
                   const std::vector<Step>& steps) {
        EXPECT_FALSE(button.isEnabled()) << form << ": disabled at first";
        for (const Step& step : steps) {
            stage.type(*fields.at(step.field), step.text);
            EXPECT_EQ(button.isEnabled(), step.enabled)
                << form << ": field " << step.field << " = '" << step.text << "'";
        }
    };
    auto login = stage.openLogin();
    run("login", {&login->mobile(), &login->passward()}, login->loginBtn(),
        {{0, "1", false}, {1, "a", true}, {0, "", false}, {0, "2", true}, {1, "", false}});

    stage.tapText("短信验证码登录");
    stage.settle();
    auto* code = topScreen<ZOPCodeLoginViewController>();
    ASSERT_NE(code, nullptr);
    run("sms", {&code->mobileTextField(), &code->codeTextField()}, code->loginBtn(),
        {{0, "1", false}, {1, "1", true}, {0, "", false}, {0, "2", true}, {1, "", false}});
    stage.modal()->popViewController(false);

    stage.tapText("注册");
    stage.settle();
    auto* regist = topScreen<ZOPRegistViewController>();
    ASSERT_NE(regist, nullptr);
    run("registration", {&regist->mobileTextField(), &regist->codeTextField(), &regist->passwordTextField()},
        regist->loginBtn(),
        {{0, "1", false}, {1, "1", false}, {2, "a", true}, {1, "", false}, {1, "9", true}});
    stage.modal()->popViewController(false);
    EXPECT_TRUE(server.calls.empty()) << "typing sends nothing";

    ZOPSettings::sharedInstance().setCurrentUser(ZOPUser::fromJSON(user(9)));
    stage.modal()->dismissViewController(false);
    stage.settle();
    auto change = std::make_shared<ZOPReSetPasswardViewController>();
    stage.push(change);
    run("change password", {&change->codeTextField(), &change->passwardTextField()}, change->loginBtn(),
        {{0, "1", false}, {1, "12345", false}, {1, "123456", true}, {0, "", false}, {0, "8", true}});
}

}  // namespace
