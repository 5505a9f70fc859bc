/*
 * Keeps a list of screens and swaps the selected one's view into a container lying beneath the
 * bar. Taps and program calls meet in setSelectedIndex, which moves the index and lets
 * showSelected send the appearance calls and exchange the views; layoutSelected then sizes the
 * shown view and attaches it if needed. The bar is created on demand, by loadView or an earlier
 * tabBar() call, so the other methods that use it check bar_ first. With an empty list the index
 * points at nothing and selectedViewController() gives null.
 */
#include "platform/ui/controllers/TabBarController.h"

#include <algorithm>

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"

namespace ui {

TabBarController::TabBarController() = default;

TabBarController::~TabBarController() {
    if (bar_) {
        // The bar is shared and can outlive this controller. Its item pointers lead into the
        // screens and its tap handler captures this, so both are dropped while the screens still
        // exist.
        bar_->setItems({});
        bar_->setTapHandler(nullptr);
    }
}

void TabBarController::loadView() {
    ViewController::loadView();
    const Rect b = view()->bounds();
    container_ = std::make_shared<View>(b);
    container_->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    view()->addSubview(container_);
    // Called for its effect of creating bar_ when nobody has asked for the bar yet; the bar is
    // added after the container so that it lies on top.
    tabBar();
    view()->addSubview(bar_);
    layoutSelected();
}

TabBar& TabBarController::tabBar() {
    if (!bar_) {
        const Rect b = isViewLoaded() ? view()->bounds() : Screen::bounds();
        bar_ = std::make_shared<TabBar>(Rect(0, b.height() - kTabBarHeight, b.width(), kTabBarHeight));
        bar_->setAutoresizingMask(View::FlexibleWidth | View::FlexibleTopMargin);
        bar_->setTapHandler([this](std::size_t index) { selectByTap(index); });
        std::vector<TabBarItem*> items;
        for (auto& vc : controllers_) items.push_back(&vc->tabBarItem());
        bar_->setItems(std::move(items));
        bar_->setSelectedIndex(selected_);
    }
    return *bar_;
}

ViewController* TabBarController::selectedViewController() const {
    return selected_ < controllers_.size() ? controllers_[selected_].get() : nullptr;
}

std::vector<ViewController*> TabBarController::childrenForAppearance() const {
    ViewController* vc = selectedViewController();
    if (vc == nullptr) return {};
    return {vc};
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
    ViewController* previous = selectedViewController();
    const bool onScreen = isOnScreenOrAppearing();
    // Holding the old list keeps `previous` and the other outgoing screens alive through the
    // appearance calls and their removal below.
    auto old = std::move(controllers_);
    controllers_ = std::move(controllers);
    for (auto& vc : controllers_) addChildViewController(vc);
    if (bar_) {
        std::vector<TabBarItem*> items;
        for (auto& vc : controllers_) items.push_back(&vc->tabBarItem());
        bar_->setItems(std::move(items));
    }
    // The index is kept, not the screen: with index 2 selected, a new list of three shows its
    // third screen, while a list of two falls back to the first.
    if (selected_ >= controllers_.size()) selected_ = 0;
    ViewController* next = selectedViewController();
    if (previous != next) {
        if (onScreen && previous != nullptr) {
            previous->beginAppearanceTransition(false, false);
        }
        if (previous != nullptr && previous->isViewLoaded()) previous->view()->removeFromSuperview();
        if (onScreen && previous != nullptr) previous->endAppearanceTransition();
        // The old screen has already been sent its disappearance calls and taken out, so null
        // keeps showSelected from handling it again.
        showSelected(nullptr);
    }
    for (auto& vc : old) {
        if (std::find(controllers_.begin(), controllers_.end(), vc) == controllers_.end()) {
            vc->removeFromParentViewController();
        }
    }
    if (bar_) bar_->setSelectedIndex(selected_);
    updateTabBarVisibility();
}

void TabBarController::setSelectedIndex(std::size_t index) {
    if (index >= controllers_.size()) return;
    // Read before the index moves, since afterwards the outgoing screen could no longer be found
    // through selected_.
    ViewController* previous = selectedViewController();
    selected_ = index;
    if (bar_) bar_->setSelectedIndex(selected_);
    if (previous != selectedViewController()) showSelected(previous);
    updateTabBarVisibility();
}

void TabBarController::setSelectedViewController(const ViewController* controller) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(),
                           [controller](const auto& vc) { return vc.get() == controller; });
    if (it != controllers_.end()) setSelectedIndex(static_cast<std::size_t>(it - controllers_.begin()));
}

void TabBarController::selectByTap(std::size_t index) {
    if (index >= controllers_.size()) return;
    // The delegate may replace the list of screens while it is being asked, so the target is held
    // by its own reference.
    std::shared_ptr<ViewController> target = controllers_[index];
    if (delegate_ != nullptr && !delegate_->tabBarControllerShouldSelect(*this, *target)) return;
    setSelectedIndex(index);
    if (delegate_ != nullptr) delegate_->tabBarControllerDidSelect(*this, *target);
}

void TabBarController::showSelected(ViewController* previous) {
    if (!isViewLoaded()) return;
    ViewController* next = selectedViewController();
    const bool onScreen = isOnScreenOrAppearing();
    // Both "will" calls come before the views are exchanged and both "did" calls after, so each
    // screen is told at a moment that matches what is in the window.
    if (onScreen && previous != nullptr) previous->beginAppearanceTransition(false, false);
    if (onScreen && next != nullptr) next->beginAppearanceTransition(true, false);
    if (previous != nullptr && previous->isViewLoaded()) previous->view()->removeFromSuperview();
    layoutSelected();
    if (onScreen && previous != nullptr) previous->endAppearanceTransition();
    if (onScreen && next != nullptr) next->endAppearanceTransition();
}

bool TabBarController::isTabBarShownFor(const ViewController& child) const {
    if (const auto* nav = dynamic_cast<const NavigationController*>(&child)) {
        // The whole stack counts, not just its top: one screen that hides the bar keeps it hidden
        // for those pushed above it too.
        for (const auto& vc : nav->viewControllers()) {
            if (vc->hidesBottomBarWhenPushed()) return false;
        }
        return true;
    }
    return !child.hidesBottomBarWhenPushed();
}

void TabBarController::updateTabBarVisibility() {
    if (!bar_) return;
    ViewController* vc = selectedViewController();
    bar_->setHidden(vc != nullptr && !isTabBarShownFor(*vc));
    // The child's frame depends on whether the bar shows, so it is laid out again after each
    // check.
    layoutSelected();
}

Rect TabBarController::frameFor(const ViewController& child) const {
    const Rect b = const_cast<TabBarController*>(this)->view()->bounds();
    if (dynamic_cast<const NavigationController*>(&child) != nullptr)
        return b;  // it keeps clear of the bar itself
    const bool under = (child.edgesForExtendedLayout() & EdgeBottom) != 0 &&
                       (bar_ && (bar_->isTranslucent() || child.extendedLayoutIncludesOpaqueBars()));
    if (!isTabBarShownFor(child) || under) return b;
    // A child 667 high that does not extend under the bar gets 667 - 49 = 618.
    return Rect(b.x(), b.y(), b.width(), b.height() - kTabBarHeight);
}

void TabBarController::layoutSelected() {
    if (!isViewLoaded() || !container_) return;
    ViewController* vc = selectedViewController();
    if (vc == nullptr) return;
    const std::shared_ptr<View>& v = vc->view();
    v->setFrame(frameFor(*vc));
    if (v->superview() != container_.get()) container_->addSubview(v);
    v->setNeedsLayout();
    v->layoutIfNeeded();
}

void TabBarController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    layoutSelected();
}

}  // namespace ui
