// The application delegate: process start, the choice of the first screen, the tabs and the state changes.
#include "app/App/AppDelegate.h"

#include "app/App/DTTabBarController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Window.h"

namespace {

AppDelegate* sharedDelegate = nullptr;

}  // namespace

AppDelegate::AppDelegate() {
    sharedDelegate = this;
    ZOPAppShell::setDelegate(this);
}

AppDelegate::~AppDelegate() {
    if (sharedDelegate == this) {
        sharedDelegate = nullptr;
        ZOPAppShell::setDelegate(nullptr);
    }
}

AppDelegate* AppDelegate::shared() {
    return sharedDelegate;
}

std::shared_ptr<ui::TabBarController> AppDelegate::tabBarController() const {
    return tabBarController_;
}

std::shared_ptr<ui::NavigationController> AppDelegate::selectedNavigationController() const {
    if (!tabBarController_) {
        return nullptr;
    }
    const auto& controllers = tabBarController_->viewControllers();
    const auto index = tabBarController_->selectedIndex();
    if (index >= controllers.size()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<ui::NavigationController>(controllers[index]);
}

void AppDelegate::setSelectedIndex(std::size_t index) {
    if (tabBarController_ && index < tabBarController_->viewControllers().size()) {
        tabBarController_->setSelectedIndex(index);
    }
}

bool AppDelegate::applicationDidFinishLaunching(const nlohmann::json& /*launchOptions*/) {
    return true;
}

void AppDelegate::enter() {}

std::shared_ptr<DTTabBarController> AppDelegate::showMainUI() {
    if (!tabBarController_) {
        tabBarController_ = std::make_shared<DTTabBarController>();
        tabBarController_->setDelegate(this);
    }
    loadTabs();
    return tabBarController_;
}

void AppDelegate::loadTabs() {}

void AppDelegate::buildTabbar() {}

void AppDelegate::buildTabbarWithTabBarItem(const std::shared_ptr<DTTabBarItem>& /*item*/,
                                            const ZOPTabbar* /*tabbar*/) {}

void AppDelegate::fetchAd() {}

void AppDelegate::autoLogin() {}

bool AppDelegate::tabBarControllerShouldSelect(ui::TabBarController& /*controller*/,
                                               ui::ViewController& /*next*/) {
    return true;
}

bool AppDelegate::gestureRecognizerShouldBegin(ui::GestureRecognizer& /*recognizer*/) {
    auto nav = selectedNavigationController();
    return nav && nav->viewControllers().size() > 1;
}

void AppDelegate::applicationDidEnterBackground() {}

void AppDelegate::applicationWillEnterForeground() {}

void AppDelegate::applicationDidBecomeActive() {}

void AppDelegate::applicationDidReceiveMemoryWarning() {}
