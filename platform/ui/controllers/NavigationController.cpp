/*
 * Keeps a stack of screens and shows the top one in a container view under a shared navigation
 * bar. Push, pop and replace each change stack_ first and then call transition(), which updates
 * the bars, loads and places the incoming view, reports appearance and slides both views. The edge
 * swipe does the same work by hand, following the finger, and changes the stack only once it
 * completes. While either is under way layoutTop() stands aside, because the moving frames belong
 * to the slide; afterwards it restores the resting state. The bar never leads: its items are
 * refilled from the stack after each change.
 */
#include "platform/ui/controllers/NavigationController.h"

#include <algorithm>

#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/View.h"

namespace ui {

namespace {

// The bar's swipe watches alongside every other recogniser and never takes the touches away.
class AlongsideEveryGesture : public GestureRecognizerDelegate {
  public:
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override {
        return true;
    }
};

}  // namespace

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : barHiddenObservers_(std::make_shared<std::vector<std::pair<std::size_t, BarHiddenObserver>>>()) {
    // The root goes in without a transition; its view is placed when this controller lays out.
    if (root) {
        addChildViewController(root);
        stack_.push_back(std::move(root));
    }
}

NavigationController::~NavigationController() {
    // There is no bar until the view has loaded.
    if (!bar_) return;
    bar_->setDelegate(nullptr);
    // The bar's items belong to the screens of the stack, which go before the bar (it lives in the root
    // view).
    bar_->setItems({}, false);
}

void NavigationController::loadView() {
    ViewController::loadView();
    const Rect bounds = view()->bounds();
    container_ = std::make_shared<View>(bounds);
    container_->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    // The container goes in before the bar, so the bar lies over the screens and they can extend
    // beneath it.
    view()->addSubview(container_);
    bar_ = std::make_shared<NavigationBar>(Rect(0, kStatusBarHeight, bounds.width(), kBarHeight));
    bar_->setAutoresizingMask(View::FlexibleWidth);
    bar_->setDelegate(this);
    view()->addSubview(bar_);
    updateBarItems(false);
    interactivePopGestureRecognizer();
    barHideOnSwipeGestureRecognizer();
    layoutTop();
}

PanGestureRecognizer& NavigationController::barHideOnSwipeGestureRecognizer() {
    // Made on first use and kept. The member is set before view() is called, so if that call loads
    // the view, loadView finds this recogniser and does not make a second one.
    if (!barSwipe_) {
        barSwipe_ = std::make_shared<PanGestureRecognizer>();
        // Held by this controller because the recogniser is handed only a bare pointer.
        barSwipeDelegate_ = std::make_unique<AlongsideEveryGesture>();
        barSwipe_->setDelegate(barSwipeDelegate_.get());
        barSwipe_->setCancelsTouchesInView(false);
        barSwipe_->setEnabled(hidesBarsOnSwipe_);
        barSwipe_->addTarget(this, [this](GestureRecognizer& r) { handleBarSwipe(r); });
        view()->addGestureRecognizer(barSwipe_);
    }
    return *barSwipe_;
}

void NavigationController::setHidesBarsOnSwipe(bool hides) {
    // The flag is stored first because the recogniser may be created by the next call and takes
    // its enabled state from it.
    hidesBarsOnSwipe_ = hides;
    barHideOnSwipeGestureRecognizer().setEnabled(hides);
}

void NavigationController::handleBarSwipe(GestureRecognizer& recognizer) {
    if (recognizer.state() != GestureState::Began && recognizer.state() != GestureState::Changed) return;
    auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
    const double dy = pan.translationInView(view().get()).y;
    // Small movements keep adding up until they pass the distance. Upwards is negative y and hides
    // the bar, downwards shows it.
    if (dy < -kSwipeDistance || dy > kSwipeDistance) {
        // Each stretch of the swipe is measured from where the last decision was taken.
        pan.setTranslation(Point(), view().get());
        const bool hide = dy < 0;
        if (hide != barHidden_) setNavigationBarHidden(hide, true);
    }
}

core::ObserverToken NavigationController::observeNavigationBarHidden(BarHiddenObserver observer) {
    // Ids only count up, so removing one observer cannot hit another added later.
    const std::size_t id = ++nextBarHiddenObserver_;
    barHiddenObservers_->emplace_back(id, std::move(observer));
    // The token holds the list weakly, so it may outlive this controller; dropping it then does
    // nothing.
    std::weak_ptr<std::vector<std::pair<std::size_t, BarHiddenObserver>>> list = barHiddenObservers_;
    return core::ObserverToken([list, id] {
        auto observers = list.lock();
        if (!observers) return;
        std::erase_if(*observers, [id](const auto& entry) { return entry.first == id; });
    });
}

GestureRecognizer& NavigationController::interactivePopGestureRecognizer() {
    if (!edgePan_) {
        edgePan_ = std::make_shared<ScreenEdgePanGestureRecognizer>();
        edgePan_->setEdges(EdgeLeft);
        edgePan_->addTarget(this, [this](GestureRecognizer& r) { handleEdgePan(r); });
        view()->addGestureRecognizer(edgePan_);
    }
    return *edgePan_;
}

ViewController* NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) {
        // Follows the chain of presented screens to its end. The check for a screen that names
        // itself keeps the walk from going round for ever.
        ViewController* vc = presented.get();
        while (auto next = vc->presentedViewController()) {
            if (next.get() == vc) break;
            vc = next.get();
        }
        return vc;
    }
    return topViewController();
}

std::vector<ViewController*> NavigationController::childrenForAppearance() const {
    // During an edge swipe no child is offered, since handleEdgePan reports the appearance of both
    // screens itself.
    if (stack_.empty() || interactiveFrom_) return {};
    return {stack_.back().get()};
}

bool NavigationController::isOnScreen() const {
    return isOnScreenOrAppearing();
}

Rect NavigationController::contentFrameFor(const ViewController& controller) const {
    // A screen may be measured before this view has loaded; the whole screen's bounds then stand
    // in for it.
    const Rect bounds =
        isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds() : Screen::bounds();
    double top = 0.0;
    double bottom = bounds.height();
    const bool barShown = !barHidden_;
    // Without a bar yet, the frame is computed as if it were translucent, the bar's own default.
    const bool barTranslucent = bar_ ? bar_->isTranslucent() : true;
    if (barShown) {
        // A screen reaches under the bar only if it extends to the top edge and either the bar
        // lets it show through or the screen accepts opaque bars. The tab bar below follows the
        // same rule for the bottom edge.
        const bool underBar = (controller.edgesForExtendedLayout() & EdgeTop) != 0 &&
                              (barTranslucent || controller.extendedLayoutIncludesOpaqueBars());
        if (!underBar) top = kStatusBarHeight + kBarHeight;
    }
    if (const TabBarController* tabs = tabBarController()) {
        if (tabs->isTabBarShownFor(*this)) {
            const bool underTabBar = (controller.edgesForExtendedLayout() & EdgeBottom) != 0 &&
                                     (const_cast<TabBarController*>(tabs)->tabBar().isTranslucent() ||
                                      controller.extendedLayoutIncludesOpaqueBars());
            if (!underTabBar) bottom -= TabBarController::kTabBarHeight;
        }
    }
    // The height stops at zero when the bars take more than the view has.
    return Rect(0, top, bounds.width(), std::max(0.0, bottom - top));
}

void NavigationController::adjustScrollInsets(ViewController& controller) {
    // The screen's scroll view is its root view or the first view in it.
    auto* scroll = dynamic_cast<ScrollView*>(controller.view().get());
    if (scroll == nullptr) {
        const auto& subs = controller.view()->subviews();
        if (!subs.empty()) scroll = dynamic_cast<ScrollView*>(subs.front().get());
    }
    if (scroll == nullptr) return;
    // These start at zero and are set even when the screen opts out, so insets from an earlier
    // layout do not linger.
    EdgeInsets insets;
    if (controller.automaticallyAdjustsScrollViewInsets()) {
        // What of the bars the view lies under.
        const Rect frame = controller.view()->frame();
        // Only the overlap counts: a view starting at 0 gets the full height of status bar and
        // navigation bar, one already starting below them gets 0.
        if (!barHidden_) insets.top = std::max(0.0, kStatusBarHeight + kBarHeight - frame.y());
        const TabBarController* tabs = tabBarController();
        if (tabs && tabs->isTabBarShownFor(*this)) {
            const double barTop = view()->bounds().height() - TabBarController::kTabBarHeight;
            insets.bottom = std::max(0.0, frame.maxY() - barTop);
        }
    }
    scroll->setBarInsets(insets);
}

void NavigationController::layoutTop() {
    // A slide or swipe is moving these frames now; setting the resting frame, or removing the
    // outgoing view, would break it.
    if (!isViewLoaded() || stack_.empty() || isTransitioning() || preparingTransition_ || interactiveFrom_)
        return;
    ViewController& top = *stack_.back();
    // The top screen's view loads once this view is on the screen: a tab not chosen yet costs nothing.
    if (!top.isViewLoaded() && view()->window() == nullptr) return;
    const std::shared_ptr<View>& v = top.view();
    v->setFrame(contentFrameFor(top));
    if (v->superview() != container_.get()) container_->addSubview(v);
    adjustScrollInsets(top);
    // Leaves the top as the only screen of the stack in the container. Hidden screens keep their
    // loaded views.
    for (const auto& vc : stack_) {
        if (vc.get() != &top && vc->isViewLoaded() && vc->view()->superview() == container_.get()) {
            vc->view()->removeFromSuperview();
        }
    }
}

void NavigationController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    if (bar_) {
        bar_->setHidden(barHidden_);
        bar_->setFrame(Rect(0, kStatusBarHeight, view()->bounds().width(), kBarHeight));
    }
    layoutTop();
}

void NavigationController::updateBarItems(bool animated) {
    if (!bar_) return;
    // The items are bare pointers into the screens, and setItems still touches the old ones.
    // Callers therefore hold on to screens they took off the stack until this has run.
    std::vector<NavigationItem*> items;
    items.reserve(stack_.size());
    for (const auto& vc : stack_) items.push_back(&vc->navigationItem());
    bar_->setItems(std::move(items), animated);
}

void NavigationController::updateTabBar() {
    if (TabBarController* tabs = tabBarController()) tabs->updateTabBarVisibility();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    const bool changed = hidden != barHidden_;
    barHidden_ = hidden;
    if (bar_) bar_->setHidden(hidden);
    // The top is laid out before the observers hear of it, and also when the value did not change.
    layoutTop();
    if (!changed) return;
    // An observer may stop observing (or add another) while being told.
    const auto observers = *barHiddenObservers_;
    for (const auto& entry : observers) {
        const std::size_t id = entry.first;
        // The loop runs over a copy, so each id is looked up in the live list: an observer removed
        // by an earlier one is skipped, and one added meanwhile waits for the next change.
        const bool stillThere = std::any_of(barHiddenObservers_->begin(), barHiddenObservers_->end(),
                                            [id](const auto& other) { return other.first == id; });
        // If an observer switches the bar back, the nested call has already told the newer state,
        // and the rest of this round is dropped.
        if (stillThere && barHidden_ == hidden) entry.second(hidden);
    }
}

bool NavigationController::shouldPopItem(NavigationBar&, NavigationItem&) {
    // The pop refills the bar's items before this returns, so letting the bar pop as well would
    // take off a second one.
    popViewController(true);
    return false;  // the bar follows the stack
}

void NavigationController::finishTransition() {
    if (transition_) transition_->finish();
}

void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to, bool forward, bool animated,
                                      std::vector<std::shared_ptr<ViewController>> removed) {
    // The caller has changed stack_ already; `from` and `removed` keep the screens that left
    // alive. Appearance is reported only when this controller itself is on screen.
    const bool onScreen = isOnScreen() && isViewLoaded();
    // Until the transition runs, the outgoing screen stays where it is: the tab bar showing or hiding lays
    // this view out, and the screens may hide the bar as they appear, and neither may take the outgoing view
    // away as the top's layout would (the transition would slide nothing over the black window).
    preparingTransition_ = true;
    // Clears the flag on each way out, including the early return below; left set, it would stop
    // layoutTop for good.
    struct Prepared {
        bool& flag;
        ~Prepared() { flag = false; }
    } prepared{preparingTransition_};
    updateBarItems(animated);
    updateTabBar();
    // With no view, or nothing to show, only the parent links need settling.
    if (!isViewLoaded() || !to) {
        for (auto& vc : removed) vc->removeFromParentViewController();
        return;
    }
    if (delegate_ != nullptr) delegate_->navigationControllerWillShow(*this, *to, animated);
    // The bar's background as the outgoing screen has it, before the next screen changes it as it loads or
    // appears (a clear bar over a picture, say): it slides away with a screen that does not reach under the
    // bar, where the window's black would show through the bar otherwise.
    std::shared_ptr<View> outgoingBar;
    // The picture is taken only if there will be a visible slide away from a loaded screen with
    // the bar showing.
    if (animated && onScreen && bar_ && !barHidden_ && from && from->isViewLoaded() && from != to)
        outgoingBar = bar_->backgroundPicture();

    // The view loads first: what the screen sets up in viewDidLoad (its extended edges) decides its frame.
    const std::shared_ptr<View>& toView = to->view();
    toView->setFrame(contentFrameFor(*to));
    if (from && from->isViewLoaded() && from->view()->superview() == container_.get()) {
        // A pushed screen slides in over the old one; a pop uncovers the next screen from beneath.
        if (forward) {
            container_->insertSubviewAbove(toView, from->view().get());
        } else {
            container_->insertSubviewBelow(toView, from->view().get());
        }
    } else {
        container_->addSubview(toView);
    }
    adjustScrollInsets(*to);
    // Lays the content out at its final size now, so it is complete when the slide begins.
    toView->layoutIfNeeded();

    if (onScreen) {
        // Each begin here is matched by an end in `done`, under the same onScreen value.
        if (from) from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    // The screens may change the bar as they appear and disappear (its background, so its translucency).
    const Rect target = contentFrameFor(*to);
    if (!(target == toView->frame())) {
        toView->setFrame(target);
        adjustScrollInsets(*to);
        toView->layoutIfNeeded();
    }

    if (outgoingBar) {
        // In the outgoing view's coordinates, the picture has a negative y when that view starts
        // below the top of the bar's background: 64 points lower gives -64. As a subview it then
        // slides along with the screen. The half point absorbs rounding.
        const Rect under = bar_->convertRectTo(outgoingBar->frame(), from->view().get());
        if (under.y() < -0.5) {
            outgoingBar->setFrame(under);
            from->view()->addSubview(outgoingBar);
        } else {
            outgoingBar.reset();  // the screen itself is under the bar
        }
    }

    const double width = target.width();
    // The slide holds the views weakly and skips one that is gone, while `done` holds the screens
    // themselves.
    std::weak_ptr<View> weakFrom = from && from->isViewLoaded() ? from->view() : nullptr;
    std::weak_ptr<View> weakTo = toView;
    const Rect fromStart = from && from->isViewLoaded() ? from->view()->frame() : Rect();
    // Here p runs from 0 to 1. At width 375 a push brings the new view from x 375 to 0 while the
    // old one drifts to -112.5; a pop runs the new view from -112.5 to 0 and the old one out to
    // 375.
    auto step = [weakFrom, weakTo, target, fromStart, width, forward](double p) {
        auto f = weakFrom.lock();
        auto t = weakTo.lock();
        if (forward) {
            if (t) t->setFrame(target.offsetBy(width * (1.0 - p), 0));
            if (f) f->setFrame(fromStart.offsetBy(-width * 0.3 * p, 0));
        } else {
            if (t) t->setFrame(target.offsetBy(-width * 0.3 * (1.0 - p), 0));
            if (f) f->setFrame(fromStart.offsetBy(width * p, 0));
        }
    };
    // If this controller is gone when the slide ends, the screens are still detached and get their
    // end calls; only the layout and the delegate call are left out.
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    auto done = [weakSelf, from, to, onScreen, animated, removed = std::move(removed), target,
                 outgoingBar]() {
        auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
        if (outgoingBar) outgoingBar->removeFromSuperview();
        if (from && from->isViewLoaded() && from != to) {
            from->view()->removeFromSuperview();
            // Undoes the sideways offset left by the slide, in case the screen is shown again.
            from->view()->setFrame(target);
        }
        if (onScreen) {
            if (from && from != to) from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        // The parent link is cut only after the screen's disappearance has ended.
        for (auto& vc : removed) vc->removeFromParentViewController();
        if (self) {
            self->layoutTop();
            if (self->delegate_ != nullptr)
                self->delegate_->navigationControllerDidShow(*self, *to, animated);
        }
    };
    // The delegate and the screens were called above and may have started another slide; it is
    // finished before its slot is reused.
    finishTransition();
    // Cleared before the transition is built, because `done` calls layoutTop, which returns at
    // once while the flag is set.
    preparingTransition_ = false;
    auto t = std::make_unique<ScreenTransition>(animated && onScreen, std::move(step), std::move(done));
    // One that is not running, as without animation, has nothing left to drive and is not kept.
    if (t->isRunning()) transition_ = std::move(t);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    // Null, or a screen already anywhere in the stack, is ignored, so a screen occurs once at most
    // through pushing.
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    // The running slide ends before the stack changes: its last step lays out the top of the
    // stack, which must still be the screen it was sliding to.
    finishTransition();
    std::shared_ptr<ViewController> from = stack_.empty() ? nullptr : stack_.back();
    addChildViewController(controller);
    stack_.push_back(controller);
    transition(from, controller, true, animated, {});
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    // The root stays, so a stack of one pops nothing.
    if (stack_.size() < 2) return nullptr;
    finishTransition();
    std::shared_ptr<ViewController> from = stack_.back();
    stack_.pop_back();
    transition(from, stack_.back(), false, animated, {from});
    return from;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* controller, bool animated) {
    auto it = std::find_if(stack_.begin(), stack_.end(),
                           [controller](const auto& vc) { return vc.get() == controller; });
    // A screen that is not in the stack, or is already on top, leaves all as it is.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    finishTransition();
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    // Only the old top slides away. In a stack of four, going to the second pops the third and
    // fourth: the fourth moves, and the third just loses its parent.
    transition(popped.back(), stack_.back(), false, animated, popped);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    finishTransition();
    std::shared_ptr<ViewController> from = stack_.empty() ? nullptr : stack_.back();
    std::vector<std::shared_ptr<ViewController>> removed;
    for (const auto& vc : stack_) {
        // Only screens missing from the new list are detached; those in both keep their place as
        // children.
        if (std::find(controllers.begin(), controllers.end(), vc) == controllers.end()) removed.push_back(vc);
    }
    for (const auto& vc : controllers) addChildViewController(vc);
    // The direction follows the old top: if it is still in the new stack, or there was none, the
    // change looks like a push; if it has gone, like a pop.
    const bool forward =
        !from || std::find(controllers.begin(), controllers.end(), from) != controllers.end();
    stack_ = std::move(controllers);
    std::shared_ptr<ViewController> to = stack_.empty() ? nullptr : stack_.back();
    // With the same screen on top nothing slides. Screens beneath may differ, which can change the
    // back title, so the bars are still refreshed.
    if (to == from) {
        updateBarItems(false);
        for (auto& vc : removed) vc->removeFromParentViewController();
        updateTabBar();
        return;
    }
    transition(from, to, forward, animated, std::move(removed));
}

void NavigationController::handleEdgePan(GestureRecognizer& recognizer) {
    auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
    const double width = view()->bounds().width();
    switch (recognizer.state()) {
        case GestureState::Began: {
            // A swipe refused here leaves interactiveFrom_ empty, and the later states then return
            // at once.
            if (stack_.size() < 2 || isTransitioning()) return;
            // Setting this is what makes layoutTop stand aside; stack_ stays unchanged until the
            // swipe completes.
            interactiveFrom_ = stack_.back();
            interactiveTo_ = stack_[stack_.size() - 2];
            const Rect target = contentFrameFor(*interactiveTo_);
            interactiveTo_->view()->setFrame(target.offsetBy(-width * 0.3, 0));
            container_->insertSubviewBelow(interactiveTo_->view(), interactiveFrom_->view().get());
            if (isOnScreen()) {
                interactiveFrom_->beginAppearanceTransition(false, true);
                interactiveTo_->beginAppearanceTransition(true, true);
            }
            break;
        }
        case GestureState::Changed: {
            if (!interactiveFrom_) return;
            // Following the finger: 150 of 375 points gives 0.4, so the top view sits at 150 and
            // the one beneath at -67.5. Dragging back past the start stays at 0.
            const double p = std::clamp(pan.translationInView(view().get()).x / width, 0.0, 1.0);
            const Rect fromFrame = contentFrameFor(*interactiveFrom_);
            const Rect toFrame = contentFrameFor(*interactiveTo_);
            interactiveFrom_->view()->setFrame(fromFrame.offsetBy(width * p, 0));
            interactiveTo_->view()->setFrame(toFrame.offsetBy(-width * 0.3 * (1.0 - p), 0));
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled: {
            if (!interactiveFrom_) return;
            const double p = std::clamp(pan.translationInView(view().get()).x / width, 0.0, 1.0);
            const double v = pan.velocityInView(view().get()).x;
            // Past half the width, or a fast flick, completes the pop: 100 of 375 points at 600
            // points a second does, 180 points released slowly does not. A cancelled gesture never
            // completes.
            const bool complete = recognizer.state() == GestureState::Ended && (p > 0.5 || v > 500.0);
            // Both members are emptied before any further work, so layouts caused by the bar
            // updates below treat the stack as settled again. The locals keep the screens alive
            // meanwhile.
            auto from = std::move(interactiveFrom_);
            auto to = std::move(interactiveTo_);
            interactiveFrom_.reset();
            interactiveTo_.reset();
            const bool onScreen = isOnScreen();
            if (complete) {
                stack_.pop_back();
                updateBarItems(true);
                updateTabBar();
                from->view()->removeFromSuperview();
                to->view()->setFrame(contentFrameFor(*to));
                if (onScreen) {
                    from->endAppearanceTransition();
                    to->endAppearanceTransition();
                }
                from->removeFromParentViewController();
                if (delegate_ != nullptr) delegate_->navigationControllerDidShow(*this, *to, true);
            } else {
                // Cancelled: the screens go back to where they were, and so do their appearance states.
                to->view()->removeFromSuperview();
                to->view()->setFrame(contentFrameFor(*to));
                from->view()->setFrame(contentFrameFor(*from));
                if (onScreen) {
                    // The begin calls made when the swipe started are reversed by begins in the
                    // opposite direction, and the end calls then close those.
                    to->beginAppearanceTransition(false, true);
                    from->beginAppearanceTransition(true, true);
                    to->endAppearanceTransition();
                    from->endAppearanceTransition();
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace ui
