// Signing in with WeChat: the sheet, the authorisation request with its one-time random state, which answers
// reach the server, and the whole road through the WeChat stand-in's sheet to the stand-in gateway.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "app/Account/Public/ZOPWXAuthorization.h"
#include "app/Account/ZOPWXLoginView.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Manager/ZOPSettings.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/DemoWeChat.h"
#include "platform/core/Application.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Window.h"
#include "tests/app/Manager/support/StandInGateway.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::TestDriver;
using services::WeChatApp;
using services::WeChatResponse;

constexpr const char* kWeChatId = "wx0123456789abcdef";
constexpr const char* kWeChatSecret = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// A key window and a registered WeChat; every WeChat sheet left open is cancelled on destruction.
class WeChatStage {
  public:
    WeChatStage() {
        WeChatApp::shared().resetForTesting();
        WeChatApp::shared().registerApp(kWeChatId, "Quilvane");
        ZOPWXAuthorization::shared().resetForTesting();
        ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    }
    ~WeChatStage() {
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        core::RunLoop::main().runUntilIdle();
        stage.clearHud();
        WeChatApp::shared().resetForTesting();
        ZOPWXAuthorization::shared().resetForTesting();
    }
    std::shared_ptr<ZOPWXLoginView> showSheet() {
        auto sheet = ZOPWXLoginView::shareLoginView();
        sheet->show();
        TestDriver::advance(0.5);
        return sheet;
    }
    std::string hud() const {
        auto hud = getExistHUD(window);
        return hud && !hud->isHidden() ? hud->labelText() : std::string();
    }
    static WeChatResponse auth(int errCode, const std::string& state) {
        WeChatResponse response;
        response.kind = WeChatResponse::Kind::Auth;
        response.errCode = errCode;
        response.code = errCode == 0 ? "c0de" : "";
        response.state = state;
        return response;
    }

    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

class WXLogin : public ::testing::Test, protected WeChatStage {
  protected:
    apptest::ScriptedAPIManager api;
};

TEST_F(WXLogin, SheetSlidesInAndItsButtonSendsTheAuthorisationRequest) {
    auto sheet = showSheet();
    ASSERT_EQ(sheet->superview(), &window);
    EXPECT_DOUBLE_EQ(sheet->backGroundView()->frame().maxY(), window.bounds().height());
    EXPECT_EQ(sheet->loginButton()->frame(), ui::Rect(30, 16, 375 - 60, 40));

    ASSERT_TRUE(TestDriver::tap(*sheet->loginButton()));
    EXPECT_EQ(sheet->superview(), nullptr) << "the button takes the sheet away at once";
    ASSERT_EQ(WeChatApp::shared().requests().size(), 1u);
    const auto& request = WeChatApp::shared().requests()[0];
    EXPECT_EQ(request["kind"], "auth");
    EXPECT_EQ(request["scope"], "snsapi_message,snsapi_userinfo,snsapi_friend,snsapi_contact");
    const std::string state = request["state"];
    EXPECT_EQ(state.size(), 32u);
    EXPECT_EQ(state.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(state, ZOPSettings::sharedInstance().udid()) << "the state is no fixed device value";
    EXPECT_EQ(ZOPWXAuthorization::shared().pendingState(), state);

    // Every request has a state of its own.
    ASSERT_TRUE(ZOPWXAuthorization::shared().sendAuthRequest());
    EXPECT_NE(WeChatApp::shared().requests()[1]["state"], state);
}

TEST_F(WXLogin, TouchOutsideTheButtonClosesTheSheetAndAsksNothing) {
    auto sheet = showSheet();
    EXPECT_TRUE(TestDriver::tapAt(window, {100, 100}));
    TestDriver::advance(0.5);
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_TRUE(WeChatApp::shared().requests().empty());
}

TEST_F(WXLogin, OnlyTheGrantedAnswerToOurRequestReachesTheServer) {
    auto& authorization = ZOPWXAuthorization::shared();
    // With nothing asked, an answer is nobody's.
    authorization.handleResponse(auth(0, ""));
    EXPECT_TRUE(api.calls.empty());

    ASSERT_TRUE(authorization.sendAuthRequest());
    const std::string state = authorization.pendingState();
    authorization.handleResponse(auth(0, "forged-or-stale"));
    EXPECT_TRUE(api.calls.empty()) << "an answer with another state is ignored";
    EXPECT_EQ(authorization.pendingState(), state) << "and leaves our request waiting";

    authorization.handleResponse(auth(WeChatResponse::kUserCancelled, state));
    EXPECT_TRUE(api.calls.empty()) << "a cancelled authorisation asks nothing";
    EXPECT_TRUE(authorization.pendingState().empty());

    ASSERT_TRUE(authorization.sendAuthRequest());
    const std::string second = authorization.pendingState();
    authorization.handleResponse(auth(0, second));
    ASSERT_EQ(api.calls.size(), 1u);
    EXPECT_EQ(api.calls[0].api, "zop.w.getIsBindByCode");
    EXPECT_EQ(api.calls[0].body, nlohmann::json({{"wxCode", "c0de"}}));
    authorization.handleResponse(auth(0, second));
    EXPECT_EQ(api.calls.size(), 1u) << "a state counts once";
}

TEST_F(WXLogin, BoundTextOnlyAfterTheServerAgreed) {
    auto& authorization = ZOPWXAuthorization::shared();
    ASSERT_TRUE(authorization.sendAuthRequest());
    authorization.handleResponse(auth(0, authorization.pendingState()));
    ASSERT_EQ(api.calls.size(), 1u);
    api.fail(0);
    TestDriver::advance(0.1);
    EXPECT_EQ(hud(), "");
    EXPECT_FALSE(ZOPSettings::sharedInstance().currentUser());

    ASSERT_TRUE(authorization.sendAuthRequest());
    authorization.handleResponse(auth(0, authorization.pendingState()));
    ASSERT_EQ(api.calls.size(), 2u);
    api.succeed(1, {{"id", 9}, {"token", "t9"}, {"mobile", "13800000000"}});
    TestDriver::advance(0.1);
    EXPECT_EQ(hud(), "绑定成功");
    ASSERT_TRUE(ZOPSettings::sharedInstance().currentUser());
    EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->id, 9);
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
}

TEST(Shots, AccountWXLoginSheet) {
    WeChatStage stage;
    stage.window.setBackgroundColor(ui::Color::white());
    stage.showSheet();
    stage.window.layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window, "account_wx_login_sheet"));
    TestDriver::tap(*dynamic_cast<ZOPWXLoginView*>(stage.window.subviews().back().get())->loginButton());
    TestDriver::advance(0.1);
    stage.window.layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window, "account_wx_login_wechat_sheet"));
}

// The whole road: the sheet, WeChat's confirmation, its answer through the application's link callback, the
// gateway checking the code and signing in the resident bound to that WeChat account.
class WXLoginGateway : public clienttest::StandInGateway, protected WeChatStage {
  protected:
    void SetUp() override {
        StandInGateway::SetUp();
        gw::GatewayOptions withSecret = options();
        withSecret.wechatAppSecret = kWeChatSecret;
        restart(withSecret);
        core::Settings::shared().setForTesting(
            {{"wechatAppSecret", kWeChatSecret}, {"wechatOpenId", gw::DemoWeChat::openId}});
        core::Application::shared().resetForTesting();
        core::Application::shared().registerHandler(kWeChatId, [](const core::Url& url) {
            return WeChatApp::shared().handleOpenURL(url, [](const WeChatResponse& response) {
                ZOPWXAuthorization::shared().handleResponse(response);
            });
        });
    }
    void TearDown() override {
        core::Application::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
        StandInGateway::TearDown();
    }
    void confirmInWeChat(const std::string& button) {
        auto sheet = showSheet();
        ASSERT_TRUE(TestDriver::tap(*sheet->loginButton()));
        auto sheets = ui::ActionSheet::visibleSheets();
        ASSERT_EQ(sheets.size(), 1u);
        ASSERT_TRUE(sheets[0]->pressButton(button));
    }
};

TEST_F(WXLoginGateway, SignsInTheResidentBoundToTheWeChatAccount) {
    ASSERT_FALSE(ZOPSettings::sharedInstance().currentUser());
    confirmInWeChat("确认登录");
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return hud() == "绑定成功"; }, 60.0));
    const auto user = ZOPSettings::sharedInstance().currentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->mobile, gw::DemoData::residentMobile);
    EXPECT_EQ(user->openid_app, gw::DemoWeChat::openId);
    EXPECT_FALSE(user->token.empty());
    EXPECT_TRUE(ZOPWXAuthorization::shared().pendingState().empty());
}

TEST_F(WXLoginGateway, CancelledInWeChatAsksNothing) {
    confirmInWeChat("取消");
    TestDriver::advance(1.0);
    core::RunLoop::main().runUntilIdle();
    const auto requests = gateway->requests();
    EXPECT_TRUE(std::none_of(requests.begin(), requests.end(),
                             [](const gw::ReceivedRequest& r) { return r.api == "zop.w.getIsBindByCode"; }));
    EXPECT_FALSE(ZOPSettings::sharedInstance().currentUser());
    EXPECT_TRUE(ZOPWXAuthorization::shared().pendingState().empty()) << "the cancelled request is over";
}

}  // namespace
