/*
 * Builds the app surroundings that routing tests run in: clean shared services, a window with four
 * recording tab stacks, and a shell and sign-in presenter that lead back to the fixture. SetUp
 * clears the shared state before it installs anything, and TearDown takes the hooks out again. In
 * between, the helpers seed the user, city and point through the settings and move the main loop's
 * clock.
 */
#include "tests/app/Shared/support/RouterFixture.h"

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPoi.h"
#include "app/Model/ZOPUser.h"
#include "app/Shared/ZOPOverlayViews.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Application.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/Pasteboard.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/WindowRoot.h"

namespace routertest {

// The root passed to the constructor leaves no entry in animatedPushes, because a virtual call
// made during base construction cannot reach this override.
void RecordingStack::pushViewController(const std::shared_ptr<ui::ViewController>& controller,
                                        bool animated) {
    animatedPushes.push_back(animated);
    NavigationController::pushViewController(controller, animated);
}

// Null when there is no tab bar or the selected tab is not a navigation controller; an index
// outside the tabs throws from at().
std::shared_ptr<ui::NavigationController> TabsShell::selectedNavigationController() const {
    if (!tabs) return nullptr;
    return std::dynamic_pointer_cast<ui::NavigationController>(
        tabs->viewControllers().at(tabs->selectedIndex()));
}

// An index past the last tab is ignored: with four tabs, 3 selects and 4 does nothing.
void TabsShell::setSelectedIndex(std::size_t index) {
    if (tabs && index < tabs->viewControllers().size()) tabs->setSelectedIndex(index);
}

void RouterFixture::SetUp() {
    core::RunLoop::main().reset();
    ZOPScreenRegistry::shared().resetForTesting();
    ZOPUrlHandle::sharedInstance().resetForTesting();
    services::Analytics::shared().resetForTesting();
    core::Application::shared().resetForTesting();
    core::Pasteboard::general().setString(std::nullopt);

    shell.tabs = std::make_shared<ui::TabBarController>();
    std::vector<std::shared_ptr<ui::ViewController>> roots;
    for (int i = 0; i < 4; ++i) {
        // The same object goes into the tab bar and into stacks, so stack(2) is the third tab, and
        // it stays reachable after removeTabs.
        stacks.push_back(std::make_shared<RecordingStack>(std::make_shared<ui::ViewController>()));
        roots.push_back(stacks.back());
    }
    shell.tabs->setViewControllers(roots);
    ui::WindowRoot::setRootViewController(stage.window(), shell.tabs);
    // The shell is a member of the fixture and is registered by address, so TearDown must
    // unregister it before the fixture is destroyed.
    ZOPAppShell::setDelegate(&shell);
    ZOPSignInGate::setPresenter(
        [this](const std::shared_ptr<ui::NavigationController>& from, ZOPSignInGate::Success success) {
            // The success callback is kept without being run, so a test decides if and when the
            // login completes.
            logins.push_back({from, std::move(success)});
        });
}

void RouterFixture::TearDown() {
    ZOPSignInGate::setPresenter({});
    ZOPAppShell::setDelegate(nullptr);
    ZOPOverlayViews::setShareSheet({});
    ZOPOverlayViews::setNoticeCard({});
    ZOPOverlayViews::setWeChatLoginSheet({});
    ZOPUrlHandle::sharedInstance().resetForTesting();
    ZOPScreenRegistry::shared().resetForTesting();
    core::Pasteboard::general().setString(std::nullopt);
    core::RunLoop::main().reset();
}

void RouterFixture::signIn() {
    ZOPUser user;
    user.id = 5;
    user.token = "token-5";
    ZOPSettings::sharedInstance().setCurrentUser(user);
}

void RouterFixture::setCity(std::int64_t supportVuz) {
    ZOPCity city;
    city.id = 1;
    city.name = "杭州";
    city.support_vuz = supportVuz;
    ZOPSettings::objectCache().setObject(ZOPSettings::kCityKey, city.archive());
}

void RouterFixture::setPoint() {
    ZOPPoi point;
    point.poi = "B0001";
    point.community_id = 8;
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
}

void RouterFixture::advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

ZOPStandInViewController* RouterFixture::topScreen(std::size_t index) {
    // The index is not checked and must be below 4.
    return dynamic_cast<ZOPStandInViewController*>(stacks[index]->topViewController());
}

}  // namespace routertest
