// The host window drives the application's state: losing and regaining the focus, minimising and restoring.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ApplicationLifecycle.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/window/HostWindow.h"
#include "platform/host/window/ShortcutMenu.h"
#include "platform/ui/detail/Gui.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Window.h"

namespace {

class StateRecorder : public core::ApplicationDelegate {
  public:
    std::vector<std::string> calls;
    std::vector<std::string> shortcuts;
    void applicationWillResignActive() override { calls.push_back("resign"); }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    void applicationDidBecomeActive() override { calls.push_back("active"); }
    void applicationPerformActionForShortcutItem(const core::ShortcutItem& item,
                                                 const std::function<void(bool)>& completion) override {
        shortcuts.push_back(item.type);
        completion(true);
    }
};

class HostLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::detail::ensureGui();
        core::ApplicationLifecycle::shared().resetForTesting();
        core::ApplicationLifecycle::shared().setDelegate(&recorder);
        core::ApplicationLifecycle::shared().launch();
        recorder.calls.clear();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override { core::ApplicationLifecycle::shared().resetForTesting(); }

    static void settle() {
        for (int i = 0; i < 5; ++i) QGuiApplication::processEvents();
    }

    StateRecorder recorder;
    std::shared_ptr<ui::Window> window;
};

TEST_F(HostLifecycleTest, FocusLossAndReturnAndMinimisingReachTheDelegateInOrder) {
    host::HostWindow hostWindow(window);
    hostWindow.show();
    hostWindow.requestActivate();
    settle();
    ASSERT_TRUE(hostWindow.isActive()) << "the offscreen platform activates a window on request";
    recorder.calls.clear();

    QWindow other;
    other.resize(10, 10);
    other.show();
    other.requestActivate();
    settle();
    hostWindow.requestActivate();
    settle();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"resign", "active"}));

    recorder.calls.clear();
    hostWindow.showMinimized();
    settle();
    hostWindow.showNormal();
    hostWindow.requestActivate();
    settle();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"resign", "background", "foreground", "active"}));
}

TEST_F(HostLifecycleTest, TheContextMenuListsTheShortcutItemsAndPerformsTheChosenOne) {
    EXPECT_EQ(host::ShortcutMenu::show(*window), nullptr);
    core::ApplicationLifecycle::shared().setShortcutItems(
        {{"quilvane://order", "我的订单"}, {"quilvane://home?index=3", ""}});
    auto menu = host::ShortcutMenu::show(*window);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->buttonTitleAtIndex(0), "我的订单");
    EXPECT_EQ(menu->buttonTitleAtIndex(1), "quilvane://home?index=3");
    host::TestDriver::runPending();
    EXPECT_TRUE(menu->pressButton("我的订单"));
    host::TestDriver::runPending();
    EXPECT_EQ(recorder.shortcuts, (std::vector<std::string>{"quilvane://order"}));
}

}  // namespace
