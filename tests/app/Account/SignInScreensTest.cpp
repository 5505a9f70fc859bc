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
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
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

TEST_F(SignInScreens, EveryPhoneFieldTakesElevenDigitsAndNoMore) {
    auto check = [&](const char* form, ui::TextField& phone, ui::TextField& other) {
        stage.type(phone, "");
        EXPECT_EQ(stage.typeKeys(phone, "13812345678901"), "13812345678") << form;
        stage.type(phone, "");
        host::TestDriver::typeText("138123456789");
        EXPECT_EQ(phone.text(), "") << form << ": twelve at once";
        EXPECT_EQ(stage.typeKeys(other, "13812345678901"), "13812345678901") << form << ": only the phone";
    };
    auto login = stage.openLogin();
    check("login", login->mobile(), login->passward());

    stage.tapText("短信验证码登录");
    stage.settle();
    auto* code = topScreen<ZOPCodeLoginViewController>();
    ASSERT_NE(code, nullptr);
    check("sms", code->mobileTextField(), code->codeTextField());
    stage.modal()->popViewController(false);

    stage.tapText("注册");
    stage.settle();
    auto* regist = topScreen<ZOPRegistViewController>();
    ASSERT_NE(regist, nullptr);
    check("registration", regist->mobileTextField(), regist->passwordTextField());
}

TEST_F(SignInScreens, TheProblemAlertListsEveryProblemPhoneFirstTrimmedAndSendsNothing) {
    struct Case {
        std::string mobile;
        std::string password;
        std::string message;  // "" when the form goes out
    };
    const std::vector<Case> cases{
        {"13812345678", "12345", "密码不能少于6位"},
        {"1381234567", "12345", "手机号码格式不正确\n密码不能少于6位"},
        {"1381234567", "123456", "手机号码格式不正确"},
        {"23812345678", "123456", "手机号码格式不正确"},
        {"13812345678", "123456", ""},
    };
    auto login = stage.openLogin();
    for (const Case& c : cases) {
        server.calls.clear();
        stage.type(login->mobile(), c.mobile);
        stage.type(login->passward(), c.password);
        stage.tap(login->loginBtn());
        auto alert = stage.alert();
        if (c.message.empty()) {
            EXPECT_EQ(alert, nullptr);
            EXPECT_EQ(calls("zop.u.login").size(), 1u);
            continue;
        }
        ASSERT_NE(alert, nullptr) << c.mobile << " " << c.password;
        EXPECT_EQ(alert->title(), "出错了");
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_TRUE(alert->pressButton("确定"));
        EXPECT_TRUE(server.calls.empty()) << c.mobile << " " << c.password;
    }

    // The registration and reset form checks the same; the SMS form checks the number only.
    failLast("zop.u.login", 300);
    stage.tapText("忘记密码");
    stage.settle();
    auto* reset = topScreen<ZOPRegistViewController>();
    ASSERT_NE(reset, nullptr);
    stage.type(reset->mobileTextField(), "1381234567");
    stage.type(reset->codeTextField(), "1234");
    stage.type(reset->passwordTextField(), "abc");
    stage.tap(reset->loginBtn());
    ASSERT_NE(stage.alert(), nullptr);
    EXPECT_EQ(stage.alert()->message(), "手机号码格式不正确\n密码不能少于6位");
    stage.alert()->pressButton("确定");
    stage.modal()->popViewController(false);
    stage.settle();
    server.calls.clear();
    stage.tapText("短信验证码登录");
    stage.settle();
    auto* sms = topScreen<ZOPCodeLoginViewController>();
    ASSERT_NE(sms, nullptr);
    stage.type(sms->mobileTextField(), "1381234567");
    stage.type(sms->codeTextField(), "1");
    stage.tap(sms->loginBtn());
    ASSERT_NE(stage.alert(), nullptr);
    EXPECT_EQ(stage.alert()->message(), "手机号码格式不正确");
    stage.alert()->pressButton("确定");
    EXPECT_TRUE(calls("zop.u.login").empty());
}

TEST_F(SignInScreens, PasswordLoginSendsTheDigestAndEndsWithTypeOneAfterTheScreenIsGone) {
    auto login = stage.openLogin();
    stage.type(login->mobile(), kMobile);
    stage.type(login->passward(), kPassword);
    ASSERT_TRUE(host::TestDriver::pressReturn()) << "the password's return key signs in";
    auto sent = calls("zop.u.login");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(apitest::typedDifference({{"mobile", kMobile},
                                        {"password", md5Str(kPassword)},
                                        {"verifycode", ""},
                                        {"blackBox", "fingerprint-1"}},
                                       sent[0]->body),
              "");
    EXPECT_EQ(accounttest::AccountStage::hudText(*login->view()), "正在登录...");
    succeedLast("zop.u.login", user(5));
    EXPECT_EQ(stage.modal(), nullptr);
    EXPECT_EQ(stage.successes, std::vector<std::int64_t>{1});
    EXPECT_FALSE(stage.blockSawModal) << "the block runs after the dismissal";
    EXPECT_EQ(stage.gifts, 0);
    EXPECT_TRUE(sawEvent("kUMLoginByPsw"));
    ASSERT_TRUE(ZOPSettings::sharedInstance().currentUser());
    EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->id, 5);
}

TEST_F(SignInScreens, ARefusedLoginKeepsTheFormAndCallsNothing) {
    auto login = stage.openLogin();
    stage.type(login->mobile(), kMobile);
    stage.type(login->passward(), kPassword);
    stage.tap(login->loginBtn());
    failLast("zop.u.login", 300);
    EXPECT_NE(stage.modal(), nullptr);
    EXPECT_EQ(accounttest::AccountStage::hudText(*login->view()), "");
    EXPECT_EQ(login->mobile().text(), kMobile);
    EXPECT_TRUE(login->loginBtn().isEnabled());
    EXPECT_EQ(stage.alert(), nullptr);
    EXPECT_TRUE(stage.successes.empty());
}

TEST_F(SignInScreens, AnUnverifiedNumberIsVerifiedByCodeAndRegistersWithTheTypedPassword) {
    auto login = stage.openLogin();
    stage.type(login->mobile(), kMobile);
    stage.type(login->passward(), kPassword);
    stage.tap(login->loginBtn());
    failLast("zop.u.login", 207);
    auto alert = stage.alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "您的手机号尚未通过验证");
    EXPECT_EQ(alert->message(), "是否立即验证该手机号?");
    EXPECT_TRUE(alert->pressButton("取消"));
    stage.settle();
    EXPECT_EQ(topScreen<ZOPLoginViewController>(), login.get()) << "取消 does nothing";

    stage.tap(login->loginBtn());
    failLast("zop.u.login", 207);
    ASSERT_TRUE(stage.alert()->pressButton("确定"));
    stage.settle();
    auto* verify = topScreen<ZOPCodeLoginViewController>();
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(verify->title(), "验证手机号");
    EXPECT_EQ(verify->mobileTextField().text(), kMobile);
    auto sms = calls("zop.c.sendSms");
    ASSERT_EQ(sms.size(), 1u) << "the code is asked for without a tap";
    EXPECT_EQ(sms[0]->body["smsType"], "reg");
    EXPECT_EQ(sms[0]->body["mobile"], kMobile);
    EXPECT_FALSE(verify->timeBtn().isEnabled());
    EXPECT_EQ(verify->timeBtn().currentTitle(), "59s") << "counting since the screen opened a second ago";
    succeedLast("zop.c.sendSms");
    EXPECT_TRUE(verify->codeTextField().isFirstResponder());

    stage.type(verify->codeTextField(), "123456");
    stage.tap(verify->loginBtn());
    auto reg = calls("zop.u.reg");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0]->body["password"], md5Str(kPassword));
    EXPECT_EQ(reg[0]->body["verifycode"], "123456");
    EXPECT_EQ(accounttest::AccountStage::hudText(*verify->view()), "注册中...");
    for (const auto& call : server.calls) {
        EXPECT_EQ(call.body.dump().find(kPassword), std::string::npos) << call.api << " carries the password";
    }
    succeedLast("zop.u.reg", user(6));
    EXPECT_EQ(stage.modal(), nullptr);
    EXPECT_EQ(stage.successes, std::vector<std::int64_t>{2});
    EXPECT_EQ(stage.gifts, 1);
    EXPECT_FALSE(stage.giftSawModal) << "the gift follows the dismissal";
}

TEST_F(SignInScreens, SmsLoginTellsANewAccountFromAnExistingOne) {
    struct Case {
        std::int64_t verifyCodeLogin;
        std::int64_t type;
        int gifts;
        std::string hud;
    };
    for (const Case& c : {Case{0, 1, 0, ""}, Case{1, 2, 1, "注册成功"}}) {
        stage.successes.clear();
        stage.gifts = 0;
        server.calls.clear();
        auto login = stage.openLogin();
        stage.tapText("短信验证码登录");
        stage.settle();
        EXPECT_TRUE(sawEvent("kUMClickSMSLogin"));
        auto* sms = topScreen<ZOPCodeLoginViewController>();
        ASSERT_NE(sms, nullptr);
        EXPECT_TRUE(server.calls.empty()) << "nothing is asked for before a tap";
        stage.type(sms->mobileTextField(), kMobile);
        stage.tap(sms->timeBtn());
        ASSERT_EQ(calls("zop.c.sendSms").size(), 1u);
        EXPECT_EQ(calls("zop.c.sendSms")[0]->body["smsType"], "login");
        EXPECT_EQ(accounttest::AccountStage::hudText(*sms->view()), "获取中...");
        succeedLast("zop.c.sendSms");
        stage.type(sms->codeTextField(), "4321");
        stage.tap(sms->loginBtn());
        auto sent = calls("zop.u.login");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->body["password"], "");
        EXPECT_EQ(sent[0]->body["verifycode"], "4321");
        server.succeed(indexOf(sent[0]), user(7, c.verifyCodeLogin));
        core::RunLoop::main().runPending();
        EXPECT_EQ(stage.windowHud(), c.hud);
        stage.settle();
        EXPECT_EQ(stage.modal(), nullptr);
        EXPECT_EQ(stage.successes, std::vector<std::int64_t>{c.type});
        EXPECT_EQ(stage.gifts, c.gifts);
        EXPECT_TRUE(sawEvent("kUMLoginBySMS"));
        ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
        stage.settle(2.0);
    }
}

TEST_F(SignInScreens, TheCodeButtonChecksTheNumberAndStopsWhenTheRequestFails) {
    stage.openLogin();
    stage.tapText("短信验证码登录");
    stage.settle();
    auto* sms = topScreen<ZOPCodeLoginViewController>();
    ASSERT_NE(sms, nullptr);
    stage.tap(sms->timeBtn());
    EXPECT_EQ(accounttest::AccountStage::hudText(*sms->view()), "请输入手机号码");
    stage.settle(2.0);
    stage.type(sms->mobileTextField(), "1381234");
    stage.tap(sms->timeBtn());
    EXPECT_EQ(accounttest::AccountStage::hudText(*sms->view()), "请输入正确的手机号码");
    stage.settle(2.0);
    EXPECT_TRUE(server.calls.empty());
    EXPECT_EQ(sms->timeBtn().currentTitle(), "验证");
    EXPECT_TRUE(sms->timeBtn().isEnabled());

    stage.type(sms->mobileTextField(), kMobile);
    stage.tap(sms->timeBtn());
    EXPECT_FALSE(sms->timeBtn().isEnabled()) << "the count runs while the request is out";
    stage.settle(3.0);
    EXPECT_EQ(sms->timeBtn().currentTitle(), "57s");
    failLast("zop.c.sendSms", 304);
    EXPECT_EQ(sms->timeBtn().currentTitle(), "重发");
    EXPECT_TRUE(sms->timeBtn().isEnabled());
    stage.tap(sms->timeBtn());
    EXPECT_EQ(calls("zop.c.sendSms").size(), 2u) << "重发 asks again";
    stage.settle(10.0);
    succeedLast("zop.c.sendSms");
    EXPECT_EQ(sms->timeBtn().currentTitle(), "59s") << "a sent code restarts the count (a second ago)";
    stage.settle(1.0);
    EXPECT_EQ(sms->timeBtn().currentTitle(), "58s");
}

TEST_F(SignInScreens, RegistrationCreatesTheAccountAndEndsWithTypeTwoAndTheGift) {
    stage.openLogin();
    stage.tapText("注册");
    stage.settle();
    auto* regist = topScreen<ZOPRegistViewController>();
    ASSERT_NE(regist, nullptr);
    EXPECT_EQ(regist->title(), "注册");
    ASSERT_NE(regist->bottomBtn(), nullptr) << "registration shows the contract";
    stage.type(regist->mobileTextField(), kMobile);
    stage.tap(regist->timeBtn());
    ASSERT_EQ(calls("zop.c.sendSms").size(), 1u);
    EXPECT_EQ(calls("zop.c.sendSms")[0]->body["smsType"], "reg");
    succeedLast("zop.c.sendSms");
    stage.type(regist->codeTextField(), "1111");
    stage.type(regist->passwordTextField(), kPassword);
    stage.tap(regist->loginBtn());
    auto reg = calls("zop.u.reg");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0]->body["password"], md5Str(kPassword));
    EXPECT_EQ(accounttest::AccountStage::hudText(*regist->view()), "注册中...");
    succeedLast("zop.u.reg", user(8));
    EXPECT_EQ(stage.modal(), nullptr);
    EXPECT_EQ(stage.successes, std::vector<std::int64_t>{2});
    EXPECT_EQ(stage.gifts, 1);
    EXPECT_FALSE(stage.giftSawModal);
}

TEST_F(SignInScreens, AResetHandsTheNumberBackToTheLoginScreen) {
    auto login = stage.openLogin();
    stage.type(login->mobile(), "1");
    stage.tapText("忘记密码");
    stage.settle();
    EXPECT_TRUE(sawEvent("kUMForgetPassword"));
    auto* reset = topScreen<ZOPRegistViewController>();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->title(), "重置密码");
    EXPECT_EQ(reset->bottomBtn(), nullptr) << "no contract when resetting";
    stage.type(reset->mobileTextField(), kMobile);
    stage.tap(reset->timeBtn());
    EXPECT_EQ(calls("zop.c.sendSms").back()->body["smsType"], "rstpw");
    succeedLast("zop.c.sendSms");
    stage.type(reset->codeTextField(), "2222");
    stage.type(reset->passwordTextField(), kPassword);

    stage.tap(reset->loginBtn());
    EXPECT_EQ(accounttest::AccountStage::hudText(*reset->view()), "正在设置...");
    failLast("zop.u.resetpwd", 301);
    EXPECT_EQ(topScreen<ZOPRegistViewController>(), reset) << "a refusal keeps the form";
    EXPECT_EQ(login->mobile().text(), "1");

    stage.tap(reset->loginBtn());
    auto sent = calls("zop.u.resetpwd");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(
        apitest::typedDifference(
            {{"mobile", kMobile}, {"verifycode", "2222"}, {"password", md5Str(kPassword)}}, sent[1]->body),
        "");
    server.succeed(indexOf(sent[1]), nullptr);
    core::RunLoop::main().runPending();
    EXPECT_EQ(stage.windowHud(), "重置密码成功,请登录");
    stage.settle();
    EXPECT_EQ(topScreen<ZOPLoginViewController>(), login.get());
    EXPECT_EQ(login->mobile().text(), kMobile);
    EXPECT_TRUE(stage.successes.empty()) << "a reset signs nobody in";
    EXPECT_FALSE(ZOPSettings::sharedInstance().currentUser());
}

TEST_F(SignInScreens, LeavingWithoutSigningInCallsNothing) {
    auto login = stage.openLogin();
    EXPECT_TRUE(login->strollBtn().isHidden());
    ASSERT_FALSE(login->navigationItem().leftBarButtonItems().empty());
    ui::View* close = login->navigationItem().leftBarButtonItems().back()->customView().get();
    ASSERT_NE(close, nullptr);
    stage.tap(*close);
    stage.settle();
    EXPECT_EQ(stage.modal(), nullptr);

    auto atLaunch = stage.openLogin(true);
    EXPECT_FALSE(atLaunch->strollBtn().isHidden());
    EXPECT_TRUE(atLaunch->navigationItem().leftBarButtonItems().empty())
        << "no way back at launch but 随便逛逛>";
    EXPECT_EQ(atLaunch->strollBtn().frame().maxY(), atLaunch->view()->bounds().maxY() - 12);
    stage.tapText("随便逛逛>");
    stage.settle();
    EXPECT_EQ(stage.modal(), nullptr);
    EXPECT_TRUE(stage.successes.empty());
    EXPECT_EQ(stage.gifts, 0);
}

TEST_F(SignInScreens, ChangingThePasswordAsksForTheCodeOnOpenAndSignsOut) {
    ZOPUser resident = *ZOPUser::fromJSON(user(9));
    ZOPSettings::sharedInstance().setCurrentUser(resident);
    int signOuts = 0;
    auto observer = core::NotificationCenter::defaultCenter().addObserver(
        ZOPSettings::kSignOutNotify, [&](const core::Notification&) { ++signOuts; });
    auto change = std::make_shared<ZOPReSetPasswardViewController>();
    stage.push(change);
    EXPECT_EQ(change->title(), "设置密码");
    EXPECT_EQ(change->noticeLabel().text(), "验证码已发送到手机138****5678");
    auto sms = calls("zop.c.sendSms");
    ASSERT_EQ(sms.size(), 1u) << "exactly one request, without a tap";
    EXPECT_EQ(apitest::subsetDifference({{"mobile", kMobile}, {"smsType", "rstpw"}}, sms[0]->body), "");
    EXPECT_EQ(change->timeBtn().currentTitle(), "59s") << "counting since the screen opened a second ago";
    succeedLast("zop.c.sendSms");

    stage.type(change->codeTextField(), "5555");
    stage.type(change->passwardTextField(), "12345");
    EXPECT_FALSE(change->loginBtn().isEnabled());
    stage.type(change->passwardTextField(), "654321");
    stage.tap(change->loginBtn());
    auto sent = calls("zop.u.resetpwd");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        apitest::typedDifference(
            {{"mobile", kMobile}, {"verifycode", "5555"}, {"password", md5Str("654321")}}, sent[0]->body),
        "");
    EXPECT_EQ(RQNetAPIClient::sharedJsonClient().header("token"), "stale-token");
    server.succeed(indexOf(sent[0]), nullptr);
    core::RunLoop::main().runPending();
    EXPECT_EQ(stage.windowHud(), "重置密码成功,请登录");
    EXPECT_EQ(RQNetAPIClient::sharedJsonClient().header("token"), "") << "the token header is cleared";
    EXPECT_FALSE(ZOPSettings::sharedInstance().currentUser());
    EXPECT_EQ(signOuts, 1);
    stage.settle();
    EXPECT_EQ(stage.top(), change.get()) << "the screen stays until the resident goes back";
}

TEST_F(SignInScreens, AFailedChangeKeepsTheResidentSignedIn) {
    ZOPSettings::sharedInstance().setCurrentUser(*ZOPUser::fromJSON(user(9)));
    auto change = std::make_shared<ZOPReSetPasswardViewController>();
    stage.push(change);
    failLast("zop.c.sendSms", 304);
    EXPECT_EQ(change->timeBtn().currentTitle(), "重发");
    EXPECT_TRUE(change->timeBtn().isEnabled());
    stage.tap(change->timeBtn());
    EXPECT_EQ(calls("zop.c.sendSms").size(), 2u) << "重发 asks again, with no number check";
    succeedLast("zop.c.sendSms");
    stage.type(change->codeTextField(), "5555");
    stage.type(change->passwardTextField(), "654321");
    stage.tap(change->loginBtn());
    failLast("zop.u.resetpwd", 301);
    EXPECT_TRUE(ZOPSettings::sharedInstance().currentUser());
    EXPECT_EQ(RQNetAPIClient::sharedJsonClient().header("token"), "stale-token");
    EXPECT_EQ(change->passwardTextField().text(), "654321");
}

TEST_F(SignInScreens, RegistrationInstallsTheGateAndTheScreens) {
    ZOPSignInGate::setPresenter({});
    ZOPScreenRegistry::shared().resetForTesting();
    registerAccountScreens();
    for (const char* name : {"ZOPLoginViewController", "ZOPCodeLoginViewController",
                             "ZOPRegistViewController", "ZOPReSetPasswardViewController"}) {
        EXPECT_TRUE(ZOPScreenRegistry::shared().hasScreen(name)) << name;
    }
    auto made = ZOPScreenRegistry::shared().makeScreen("ZOPRegistViewController",
                                                       {{"isRegist", true}, {"title", "注册"}});
    auto* form = dynamic_cast<ZOPRegistViewController*>(made.get());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isRegist());
    EXPECT_EQ(form->title(), "注册");

    std::vector<std::int64_t> types;
    ZOPSignInGate::login(stage.navigation, [&](std::int64_t type) { types.push_back(type); });
    stage.settle();
    ASSERT_NE(stage.modal(), nullptr);
    auto* login = topScreen<ZOPLoginViewController>();
    ASSERT_NE(login, nullptr);
    stage.type(login->mobile(), kMobile);
    stage.type(login->passward(), kPassword);
    stage.tap(login->loginBtn());
    succeedLast("zop.u.login", user(5));
    EXPECT_EQ(types, std::vector<std::int64_t>{1}) << "the gate's caller resumes its action";
    ZOPSignInGate::setPresenter({});
    ZOPScreenRegistry::shared().resetForTesting();
}

}  // namespace
