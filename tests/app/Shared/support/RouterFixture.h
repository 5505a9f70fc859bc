#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/ZOPAppShell.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace routertest {

// A tab stack that remembers whether each push was animated.
class RecordingStack : public ui::NavigationController {
  public:
    using NavigationController::NavigationController;
    void pushViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated) override;
    std::vector<bool> animatedPushes;
};

// A shell whose tab bar the test builds (or leaves out).
class TabsShell : public ZOPAppShell {
  public:
    std::shared_ptr<ui::TabBarController> tabBarController() const override { return tabs; }
    std::shared_ptr<ui::NavigationController> selectedNavigationController() const override;
    void setSelectedIndex(std::size_t index) override;
    std::shared_ptr<ui::TabBarController> tabs;
};

// Four tab stacks in a window behind a registered shell; screens nobody registered come out as stand-ins
// naming their class and properties; the sign-in gate records each login it is asked for.
class RouterFixture : public ::testing::Test {
  protected:
    struct Login {
        std::shared_ptr<ui::NavigationController> from;
        ZOPSignInGate::Success success;
    };

    void SetUp() override;
    void TearDown() override;

    void signIn();
    void setCity(std::int64_t supportVuz);
    void setPoint();
    // Takes the tab bar away (the intro or the first-start location screen shows).
    void removeTabs() { shell.tabs.reset(); }
    // Runs the main loop for `seconds` of its clock (animations, delayed selections and retries).
    void advance(double seconds);

    RecordingStack& stack(std::size_t index) { return *stacks[index]; }
    // The stand-in on top of a tab stack, or null when the root (or a registered screen) is on top.
    ZOPStandInViewController* topScreen(std::size_t index);

    TabsShell shell;
    std::vector<std::shared_ptr<RecordingStack>> stacks;
    std::vector<Login> logins;
    apptest::ScriptedAPIManager api;
    qvtest::Resident resident;
    // The tab bar is the window's root, as in the application.
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

}  // namespace routertest
