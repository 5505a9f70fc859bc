// Screenshots of the sign-in forms, each empty, filled and with its problem shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Account/ZOPCodeLoginViewController.h"
#include "app/Account/ZOPLoginViewController.h"
#include "app/Account/ZOPReSetPasswardViewController.h"
#include "app/Account/ZOPRegistViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/host/driver/Screenshot.h"
#include "tests/app/Account/support/AccountStage.h"
#include "tests/app/Manager/support/RecordingClient.h"

namespace {

class ShotStage : public accounttest::AccountStage {
  public:
    ShotStage() { send = server.sources().send; }
    void shoot(const std::string& name) {
        window->layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(*window, name)) << name;
    }
    void answerLast(bool ok) {
        ASSERT_FALSE(server.calls.empty());
        const std::size_t last = server.calls.size() - 1;
        if (ok) {
            server.succeed(last, nullptr);
        } else {
            server.fail(last, ZOPError::server(304, {{"code", 304}, {"msg", "短信签名错误"}}));
        }
        settle(2.0);
    }
    template <class Screen>
    Screen& open(const std::string& link) {
        tapText(link);
        settle();
        auto* screen = dynamic_cast<Screen*>(top());
        EXPECT_NE(screen, nullptr) << link;
        return *screen;
    }
    apitest::RecordingClient server;
};

TEST(Shots, AccountLogin) {
    ShotStage stage;
    auto login = stage.openLogin();
    stage.shoot("account_login_empty");
    stage.type(login->mobile(), "13812345678");
    stage.type(login->passward(), "secret7");
    login->view()->endEditing(true);
    stage.shoot("account_login_filled");
    stage.type(login->mobile(), "1381234");
    stage.type(login->passward(), "12345");
    stage.tap(login->loginBtn());
    stage.settle(0.5);
    stage.shoot("account_login_error");
    stage.alert()->pressButton("确定");
    stage.type(login->mobile(), "13800000001");
    stage.type(login->passward(), "123456");
    stage.tap(login->loginBtn());
    stage.server.fail(stage.server.calls.size() - 1, ZOPError::server(207, {{"code", 207}}));
    stage.settle(0.5);
    stage.shoot("account_login_unverified");
    stage.alert()->pressButton("取消");
    stage.modal()->dismissViewController(false);
    stage.settle();
    stage.openLogin(true);
    stage.shoot("account_login_at_launch");
}

TEST(Shots, AccountSmsLogin) {
    ShotStage stage;
    stage.openLogin();
    auto& sms = stage.open<ZOPCodeLoginViewController>("短信验证码登录");
    stage.shoot("account_sms_login_empty");
    stage.type(sms.mobileTextField(), "13812345678");
    stage.tap(sms.timeBtn());
    stage.answerLast(true);
    stage.type(sms.codeTextField(), "482913");
    sms.view()->endEditing(true);
    stage.settle(5.0);
    stage.shoot("account_sms_login_filled");
    stage.type(sms.mobileTextField(), "138123");
    stage.tap(sms.loginBtn());
    stage.settle(0.5);
    stage.shoot("account_sms_login_error");
    stage.alert()->pressButton("确定");
    stage.type(sms.mobileTextField(), "13812345678");
    stage.tap(sms.timeBtn());
    stage.settle(61.0);
    stage.tap(sms.timeBtn());
    stage.answerLast(false);
    stage.shoot("account_sms_login_resend");
}

TEST(Shots, AccountRegistration) {
    ShotStage stage;
    stage.openLogin();
    auto& regist = stage.open<ZOPRegistViewController>("注册");
    stage.shoot("account_regist_empty");
    stage.type(regist.mobileTextField(), "13812345678");
    stage.tap(regist.timeBtn());
    stage.answerLast(true);
    stage.type(regist.codeTextField(), "482913");
    stage.type(regist.passwordTextField(), "secret7");
    regist.view()->endEditing(true);
    stage.shoot("account_regist_filled");
    stage.type(regist.mobileTextField(), "2381234");
    stage.type(regist.passwordTextField(), "123");
    stage.tap(regist.loginBtn());
    stage.settle(0.5);
    stage.shoot("account_regist_error");
    stage.alert()->pressButton("确定");
    stage.modal()->popViewController(false);
    stage.settle();
    auto& reset = stage.open<ZOPRegistViewController>("忘记密码");
    stage.shoot("account_reset_empty");
    stage.tap(reset.timeBtn());
    stage.settle(0.2);
    stage.shoot("account_reset_error");
}

TEST(Shots, AccountChangePassword) {
    ShotStage stage;
    ZOPSettings::sharedInstance().setCurrentUser(
        ZOPUser::fromJSON({{"id", 9}, {"mobile", "13812345678"}, {"token", "t"}}));
    auto change = std::make_shared<ZOPReSetPasswardViewController>();
    stage.push(change);
    stage.answerLast(true);
    stage.shoot("account_change_password_empty");
    stage.type(change->codeTextField(), "482913");
    stage.type(change->passwardTextField(), "24681357");
    change->view()->endEditing(true);
    stage.shoot("account_change_password_filled");
    stage.settle(61.0);
    stage.tap(change->timeBtn());
    stage.answerLast(false);
    stage.shoot("account_change_password_error");
}

}  // namespace
