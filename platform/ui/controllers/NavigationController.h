#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ObserverToken.h"

#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/ScreenTransition.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/gestures/GestureRecognizer.h"

namespace ui {

class NavigationController;
class PanGestureRecognizer;
class ScreenEdgePanGestureRecognizer;

// Told before and after a screen comes to the top of a navigation stack; every operation is optional.
class NavigationControllerDelegate {
  public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationControllerWillShow(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void navigationControllerDidShow(NavigationController&, ViewController&, bool /*animated*/) {}
};

// A stack of screens under a navigation bar. Pushing slides the new screen in from the right; popping slides
// it back out; a swipe from the left screen edge pops interactively. Only the top screen's view is in the
// window, and only it gets appearance calls, and only while this controller itself is visible.
// With hidesBarsOnSwipe on, a finger moving up over the screens by more than kSwipeDistance hides the bar and
// one moving down shows it again, alongside whatever else the finger drags.
class NavigationController : public ViewController, private NavigationBarDelegate {
  public:
    static constexpr double kBarHeight = 44.0;
    static constexpr double kStatusBarHeight = 20.0;
    static constexpr double kSwipeDistance = 20.0;
    using BarHiddenObserver = std::function<void(bool hidden)>;

    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    virtual void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    // The top screen, or what it (or this controller) presents.
    ViewController* visibleViewController() const;

    virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Returns the popped screen; the root is never popped.
    virtual std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    // Pops down to `controller`, which must be in the stack (otherwise nothing happens).
    std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller,
                                                                     bool animated);

    NavigationBar& navigationBar() { return *bar_; }
    const std::shared_ptr<NavigationBar>& navigationBarPointer() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    // Observers hear of every change of the hidden state (a repeat of the current state is no change).
    void setNavigationBarHidden(bool hidden, bool animated);
    // Calls `observer` with the new state each time the bar is hidden or shown; resetting the token stops it.
    core::ObserverToken observeNavigationBarHidden(BarHiddenObserver observer);

    bool hidesBarsOnSwipe() const { return hidesBarsOnSwipe_; }
    void setHidesBarsOnSwipe(bool hides);
    // The pan that hides and shows the bar (enabled only while hidesBarsOnSwipe is on).
    PanGestureRecognizer& barHideOnSwipeGestureRecognizer();

    // The swipe from the left screen edge that pops the top screen; the application may give it a delegate.
    GestureRecognizer& interactivePopGestureRecognizer();

    NavigationControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(NavigationControllerDelegate* delegate) { delegate_ = delegate; }

    // Where a screen's view goes: below the bar unless it extends under it (see the extended-layout flags).
    Rect contentFrameFor(const ViewController& controller) const;
    // Finishes a running push or pop at once.
    void finishTransition();
    bool isTransitioning() const { return transition_ && transition_->isRunning(); }

    void loadView() override;
    void viewDidLayoutSubviews() override;

  protected:
    std::vector<ViewController*> childrenForAppearance() const override;

  private:
    bool shouldPopItem(NavigationBar& bar, NavigationItem& item) override;
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                    bool forward, bool animated, std::vector<std::shared_ptr<ViewController>> removed);
    void layoutTop();
    void updateBarItems(bool animated);
    void updateTabBar();
    bool isOnScreen() const;
    void handleEdgePan(GestureRecognizer& recognizer);
    void handleBarSwipe(GestureRecognizer& recognizer);
    void adjustScrollInsets(ViewController& controller);

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<View> container_;
    bool barHidden_ = false;
    NavigationControllerDelegate* delegate_ = nullptr;
    std::unique_ptr<ScreenTransition> transition_;
    // Set while a push or pop sets its screens up, before its transition runs.
    bool preparingTransition_ = false;
    std::shared_ptr<ScreenEdgePanGestureRecognizer> edgePan_;
    std::shared_ptr<PanGestureRecognizer> barSwipe_;
    std::unique_ptr<GestureRecognizerDelegate> barSwipeDelegate_;
    bool hidesBarsOnSwipe_ = false;
    std::shared_ptr<std::vector<std::pair<std::size_t, BarHiddenObserver>>> barHiddenObservers_;
    std::size_t nextBarHiddenObserver_ = 0;
    // Interactive pop in progress.
    std::shared_ptr<ViewController> interactiveFrom_;
    std::shared_ptr<ViewController> interactiveTo_;
};

}  // namespace ui
