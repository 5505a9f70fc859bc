// The one composition the program and the test stages install: what a screen asks of the layers below reaches
// the window.
#include "app/App/ZOPComposition.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/Account/ZOPLoginViewController.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPStatusBarNotice.h"
#include "app/Manager/ZOPShopCarPrompts.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/feedback/StatusBarNotification.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

class ZOPCompositionTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const auto& alert : ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        stage.navigation().dismissViewController(false);
        stage.settle();
    }
    qvtest::ScreenStage stage;
};

TEST_F(ZOPCompositionTest, ASignInAskedForShowsTheLoginScreenInTheWindow) {
    ASSERT_TRUE(ZOPSignInGate::hasPresenter());
    auto navigation = stage.sharedNavigation();
    ZOPSignInGate::login(navigation, [](std::int64_t) {});
    stage.settle();
    auto* shown = dynamic_cast<ui::NavigationController*>(stage.navigation().presentedViewController().get());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(dynamic_cast<ZOPLoginViewController*>(shown->topViewController()), nullptr);
    EXPECT_EQ(shown->view()->window(), &stage.window());
}

TEST_F(ZOPCompositionTest, TheCartsPromptsAndTheNoticesReachTheWindowAboveAnAlert) {
    ZOPShopCarPrompts::current().postError("该商品仅剩3份");
    auto hud = getExistHUD(stage.window());
    ASSERT_NE(hud, nullptr) << "the prompt shows on the window's HUD";
    EXPECT_EQ(hud->labelText(), "该商品仅剩3份");
    bool answered = false;
    ZOPShopCarPrompts::current().confirm("提示", "清空购物车?", "取消", "确定",
                                         [&](bool) { answered = true; });
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    ZOPStatusBarNotice::show("网络不可用", ZOPStatusBarNotice::Style::Error, 2.0);
    stage.settle(1.0);
    EXPECT_EQ(stage.notice(), "网络不可用");
    EXPECT_EQ(stage.window().subviews().back(), ui::StatusBarNotification::bannerView()) << "above the alert";
    ASSERT_TRUE(ui::AlertView::visibleAlerts().front()->pressButton("确定"));
    EXPECT_TRUE(answered);
}

}  // namespace
