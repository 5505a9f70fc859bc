#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controllers/ScreenTransition.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/views/Responder.h"

namespace ui {

class NavigationController;
class TabBarController;
class View;
class Window;

// The edges a screen's view may extend under bars: none, or any of EdgeTop, EdgeLeft, EdgeBottom, EdgeRight.
constexpr unsigned kRectEdgeNone = 0;
constexpr unsigned kRectEdgeAll = EdgeTop | EdgeLeft | EdgeBottom | EdgeRight;

enum class StatusBarStyle { Default, LightContent };

// One screen: it owns a root view, made on first access (loadView, then viewDidLoad), and is told when that
// view will and did appear and disappear. Screens are held by std::shared_ptr (create them with
// std::make_shared). Containers (navigation and tab controllers, presentation) send the appearance calls;
// each call happens once per transition, in order will -> did, and never twice in a row.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

  public:
    using Completion = std::function<void()>;

    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The root view, loaded on first access.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return static_cast<bool>(view_); }
    void setView(std::shared_ptr<View> view);
    void loadViewIfNeeded() { view(); }

    // Overridable lifecycle. Subclasses call the inherited version first.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    const std::string& title() const { return title_; }
    // Also the title of the navigation item and of the tab bar item.
    virtual void setTitle(std::string title);
    NavigationItem& navigationItem() { return navigationItem_; }
    TabBarItem& tabBarItem() { return tabBarItem_; }

    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(unsigned edges) { edgesForExtendedLayout_ = edges; }
    bool extendedLayoutIncludesOpaqueBars() const { return extendedLayoutIncludesOpaqueBars_; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes) { extendedLayoutIncludesOpaqueBars_ = includes; }
    bool automaticallyAdjustsScrollViewInsets() const { return automaticallyAdjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) {
        automaticallyAdjustsScrollViewInsets_ = adjusts;
    }

    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }

    // Containment.
    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
    // The nearest navigation or tab bar controller above this screen (or this screen itself, for the first).
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;

    // Modal presentation over the whole window, sliding up when animated. The completion runs once the new
    // screen has appeared. A screen that already presents another refuses (the completion does not run).
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               Completion completion = {});
    // Dismisses the screen this one presents, or, when it presents none, this screen itself (and everything
    // presented above it). The completion runs once the screen below has appeared again.
    void dismissViewController(bool animated, Completion completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    ViewController* presentingViewController() const { return presenting_; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // Editing; the edit item shows "编辑" and, while editing, "完成", and toggles editing when tapped.
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);
    std::shared_ptr<BarButtonItem> editButtonItem();

    // Appearance transitions, sent by containers; safe to repeat (a second "will appear" in a row is
    // ignored).
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isVisible() const { return appearance_ == Appearance::Appeared; }

    // Responder chain: a root view hands unhandled events to its screen, the screen to the superview's chain.
    Responder* nextResponder() const override;

    // The screen that owns a view as its root, if any.
    static ViewController* owning(const View* view);

    // Called by the root view after it laid out its subviews.
    void rootViewDidLayout();

  protected:
    // Between "will appear" and "will disappear": the screen is, or is becoming, visible.
    bool isOnScreenOrAppearing() const {
        return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
    }
    // The children that get this screen's appearance calls (by default the loaded children whose views are in
    // this screen's view).
    virtual std::vector<ViewController*> childrenForAppearance() const;

  private:
    void presentNow(const std::shared_ptr<ViewController>& controller, bool animated, Completion completion);
    ViewController& rootAncestor();
    friend class PresentationController;

    std::shared_ptr<View> view_;
    std::string title_;
    NavigationItem navigationItem_;
    TabBarItem tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    unsigned edgesForExtendedLayout_ = kRectEdgeAll;
    bool extendedLayoutIncludesOpaqueBars_ = false;
    bool automaticallyAdjustsScrollViewInsets_ = true;

    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;

    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;

    bool editing_ = false;
    std::shared_ptr<BarButtonItem> editItem_;

    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    std::unique_ptr<ScreenTransition> presentation_;
};

}  // namespace ui
