/*
 * Lays a custom bar over the platform's tab bar and keeps its selection equal to the platform's.
 * The items come from the tabs' controllers, and the index is copied to the bar after each
 * selection change made here, whether by code or by tap. A tap comes in through the bar's delegate
 * calls, is put to this controller's own delegate, then selects, may notify the tab's root screen,
 * and is reported last. Until loadView() has run there is no custom bar, so the setters then
 * change only the platform's state, which loadView() picks up later.
 */
#include "app/App/DTTabBarController.h"

#include "app/App/DTTabBar.h"
#include "app/App/DTTabBarItem.h"
#include "app/App/UIViewController+DTTabBarControllerItem.h"
#include "app/Foundation/DTTabBarTouchProtocol.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/drawing/Color.h"

namespace {

// The root of a navigation stack that shows only its root, when it reacts to tab taps.
DTTabBarTouchProtocol* loneRoot(ui::ViewController* controller, bool visible) {
    auto* nav = dynamic_cast<ui::NavigationController*>(controller);
    // With a second screen pushed on the stack the root is not told of the tap. The result is also
    // null when the root does not implement the protocol.
    if (nav == nullptr || nav->viewControllers().size() != 1) {
        return nullptr;
    }
    return dynamic_cast<DTTabBarTouchProtocol*>(visible ? nav->visibleViewController()
                                                        : nav->topViewController());
}

}  // namespace

DTTabBarController::DTTabBarController() = default;

DTTabBarController::~DTTabBarController() = default;

void DTTabBarController::loadView() {
    ui::TabBarController::loadView();
    ui::TabBar& bar = tabBar();
    bar.setBackgroundColor(ui::Color::clear());
    bar.setBackgroundImage(ui::Image());
    customTabBar_ = std::make_shared<DTTabBar>(bar.bounds());
    customTabBar_->setDelegate(this);
    bar.addSubview(customTabBar_);
    std::vector<std::shared_ptr<DTTabBarItem>> items;
    for (const auto& controller : viewControllers()) {
        // A controller without an item is skipped, yet a tap's index is used directly as a
        // controller index. So each tab needs an item: with three tabs and none on the second, the
        // third tab's item would stand at index 1.
        if (auto item = dt_tabBarItem(*controller)) {
            items.push_back(std::move(item));
        }
    }
    customTabBar_->setTabBarItems(items);
    customTabBar_->setSelectIndex(static_cast<int>(selectedIndex()));
    cleanTabBar();
    bar.setShadowImage(ui::Image::named(kShadowImage));
}

void DTTabBarController::cleanTabBar() {
    if (!customTabBar_) {
        return;
    }
    ui::TabBar& bar = tabBar();
    customTabBar_->setFrame(bar.bounds());
    // A copy of the list, because removing a subview changes the bar's own list during the loop.
    const auto subviews = bar.subviews();
    for (const auto& subview : subviews) {
        if (subview != customTabBar_) {
            subview->removeFromSuperview();
        }
    }
}

void DTTabBarController::setViewControllers(std::vector<std::shared_ptr<ui::ViewController>> controllers) {
    std::vector<std::shared_ptr<DTTabBarItem>> items;
    for (const auto& controller : controllers) {
        if (auto item = dt_tabBarItem(*controller)) {
            items.push_back(std::move(item));
        }
    }
    // The items are gathered before the controllers are moved into the platform's call. The index
    // is read only after that call, so that it is the selection the new controllers ended up with.
    if (customTabBar_) {
        customTabBar_->setTabBarItems(items);
    }
    ui::TabBarController::setViewControllers(std::move(controllers));
    if (customTabBar_) {
        customTabBar_->setSelectIndex(static_cast<int>(selectedIndex()));
    }
    cleanTabBar();
}

void DTTabBarController::setSelectedIndex(std::size_t index) {
    ui::TabBarController::setSelectedIndex(index);
    if (customTabBar_) {
        // Reads the index back from the platform instead of passing on the argument, so the bar
        // shows the selection that really holds.
        customTabBar_->setSelectIndex(static_cast<int>(selectedIndex()));
    }
}

void DTTabBarController::setSelectedViewController(const ui::ViewController* controller) {
    ui::TabBarController::setSelectedViewController(controller);
    if (customTabBar_) {
        customTabBar_->setSelectIndex(static_cast<int>(selectedIndex()));
    }
}

void DTTabBarController::viewDidLayoutSubviews() {
    ui::TabBarController::viewDidLayoutSubviews();
    // Each layout pass may have resized the system bar, and the custom bar must follow its bounds.
    cleanTabBar();
}

void DTTabBarController::viewWillAppear(bool animated) {
    ui::TabBarController::viewWillAppear(animated);
    cleanTabBar();
}

bool DTTabBarController::mayTapSelect(std::size_t index) {
    // The range check comes first because the delegate is handed the controller at this index.
    // Without a delegate every index in range may be selected.
    if (index >= viewControllers().size()) {
        return false;
    }
    return delegate() == nullptr ||
           delegate()->tabBarControllerShouldSelect(*this, *viewControllers()[index]);
}

void DTTabBarController::didTapSelect(std::size_t index) {
    if (delegate() != nullptr && index < viewControllers().size()) {
        delegate()->tabBarControllerDidSelect(*this, *viewControllers()[index]);
    }
}

void DTTabBarController::tabBarDidSelectAtIndex(DTTabBar&, int index) {
    if (index < 0 || !mayTapSelect(static_cast<std::size_t>(index))) {
        return;
    }
    // Taken before the selection changes, to recognise a second tap. With tab 2 selected, a tap on
    // 2 leaves the same controller and tells its root; a tap on 0 changes it and tells no root.
    ui::ViewController* before = selectedViewController();
    setSelectedIndex(static_cast<std::size_t>(index));
    if (before == selectedViewController()) {
        if (DTTabBarTouchProtocol* root = loneRoot(before, true)) {
            root->tabBarItemClickedInSelected();
        }
    }
    // The delegate hears of a tap on the tab already selected too.
    didTapSelect(static_cast<std::size_t>(index));
}

void DTTabBarController::tabBarDidDoubleSelectAtIndex(DTTabBar&, int index) {
    if (index < 0 || !mayTapSelect(static_cast<std::size_t>(index))) {
        return;
    }
    // Selects first, so a double tap also works on a tab that was not selected, and its root is
    // told either way. The index is in range here because mayTapSelect() has checked it.
    setSelectedIndex(static_cast<std::size_t>(index));
    if (DTTabBarTouchProtocol* root =
            loneRoot(viewControllers()[static_cast<std::size_t>(index)].get(), false)) {
        root->tabBarItemDoubleClicked();
    }
    didTapSelect(static_cast<std::size_t>(index));
}
