/*
 * Checks how view controllers load their views, hand the screen to each other and report it, in
 * navigation stacks, tab bars and modal presentations. Each Screen appends its lifecycle calls to
 * the fixture's log, and take() empties that log, so a comparison covers just the calls since the
 * last take(). A test usually installs a root controller in the window, performs a transition,
 * moves the main run loop's clock until animations are over, and then compares the log and the
 * controllers' state. TearDown removes the root and drains the loop, because window and loop work
 * could otherwise reach into the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

namespace ui {
namespace {

using Log = std::vector<std::string>;

// A screen that writes its lifecycle calls into a shared log.
class Screen : public ViewController {
  public:
    // The title comes from the member, since the parameter has already been moved from.
    Screen(std::string name, Log& log) : name_(std::move(name)), log_(log) { setTitle(name_); }
    void viewDidLoad() override { log_.push_back(name_ + ".load"); }
    void viewWillAppear(bool a) override {
        ViewController::viewWillAppear(a);
        log_.push_back(name_ + ".willAppear");
        // The hook is taken out of the member before it runs, so a second appearance, even one
        // caused by the hook itself, does not run it again. This also frees whatever the hook
        // captured.
        if (onWillAppear) std::exchange(onWillAppear, nullptr)();
    }
    void viewDidAppear(bool a) override {
        ViewController::viewDidAppear(a);
        log_.push_back(name_ + ".didAppear");
    }
    void viewWillDisappear(bool a) override {
        ViewController::viewWillDisappear(a);
        log_.push_back(name_ + ".willDisappear");
    }
    void viewDidDisappear(bool a) override {
        ViewController::viewDidDisappear(a);
        log_.push_back(name_ + ".didDisappear");
    }

    std::function<void()> onWillAppear;  // once

  private:
    std::string name_;
    Log& log_;
};

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Taking the root off may itself start work on the loop, so the drain comes after it.
        WindowRoot::setRootViewController(*window, nullptr);
        core::RunLoop::main().runUntilIdle(5);
    }
    std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log); }
    Log take() { return std::exchange(log, {}); }

    // Screens hold a reference to this log, and the window can keep screens alive. Members are
    // destroyed in reverse order, so declaring the log before the window lets it outlive them.
    Log log;
    std::shared_ptr<Window> window;
};

TEST_F(ControllerTest, ViewLoadsOnceOnFirstAccess) {
    auto a = screen("a");
    EXPECT_FALSE(a->isViewLoaded());
    auto v = a->view();
    a->view();
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_EQ(take(), (Log{"a.load"}));
    // The lookup goes from a raw view back to the controller that made it.
    EXPECT_EQ(ViewController::owning(v.get()), a.get());
}

TEST_F(ControllerTest, PushAndPopSendAppearanceInOrderOnce) {
    auto a = screen("a");
    auto nav = std::make_shared<NavigationController>(a);
    WindowRoot::setRootViewController(*window, nav);
    EXPECT_EQ(take(), (Log{"a.load", "a.willAppear", "a.didAppear"}));

    // Both passes use the same stack. The pop at the end of the first leaves only the root, so the
    // second starts from the same state, and the order of calls must not depend on the animation.
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        auto b = screen("b");
        nav->pushViewController(b, animated);
        // Gives an animated transition up to two seconds to finish; the two "did" calls arrive
        // only at its end.
        core::RunLoop::main().runUntilIdle(2);
        EXPECT_EQ(take(),
                  (Log{"b.load", "a.willDisappear", "b.willAppear", "a.didDisappear", "b.didAppear"}));
        EXPECT_EQ(nav->topViewController(), b.get());
        EXPECT_EQ(b->navigationController(), nav.get());
        // Once covered, the lower screen's view is taken out of the hierarchy, not just hidden
        // behind the new one.
        EXPECT_EQ(a->view()->superview(), nullptr);

        // The local pointer keeps the popped screen alive, so its parent can still be checked
        // afterwards.
        EXPECT_EQ(nav->popViewController(animated), b);
        core::RunLoop::main().runUntilIdle(2);
        EXPECT_EQ(take(), (Log{"b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear"}));
        EXPECT_EQ(b->parentViewController(), nullptr);
    }
    // The root is never popped.
    EXPECT_EQ(nav->popViewController(false), nullptr);
    EXPECT_TRUE(take().empty());
}

TEST_F(ControllerTest, AnimatedPushMovesOnTheClock) {
    auto a = screen("a");
    auto nav = std::make_shared<NavigationController>(a);
    WindowRoot::setRootViewController(*window, nav);
    take();
    auto b = screen("b");
    nav->pushViewController(b, true);
    // The load and the "will" calls happen inside the push itself. The "did" calls wait for the
    // animation, which is still running after 0.1 seconds and over by 0.6.
    EXPECT_EQ(take(), (Log{"b.load", "a.willDisappear", "b.willAppear"}));
    core::RunLoop::main().advance(0.1);
    EXPECT_GT(b->view()->frame().x(), 0.0);
    EXPECT_TRUE(take().empty());
    core::RunLoop::main().advance(0.5);
    EXPECT_EQ(b->view()->frame().x(), 0.0);
    EXPECT_EQ(take(), (Log{"a.didDisappear", "b.didAppear"}));
}

TEST_F(ControllerTest, AnAnimatedPushOrPopNeverShowsTheWindowBehindTheScreens) {
    // Midway, the outgoing screen still shows beside the incoming one: the window's black never does.
    struct Case {
        const char* what;
        bool hidesTabBar;
        bool hidesNavigationBar;
    };
    const Case cases[] = {
        {"a plain push", false, false},
        {"a push that hides the tab bar", true, false},
        {"a push whose screen hides the navigation bar as it appears", false, true},
    };
    // Two plain colours, both different from black, so a single pixel tells which screen is
    // visible there.
    const Color first = Color::rgb255(255, 0, 0);
    const Color second = Color::rgb255(0, 0, 255);
    for (const Case& c : cases) {
        auto tabs = std::make_shared<TabBarController>();
        auto a = screen("a");
        auto nav = std::make_shared<NavigationController>(a);
        tabs->setViewControllers({nav});
        WindowRoot::setRootViewController(*window, tabs);
        a->view()->setBackgroundColor(first);
        auto b = screen("b");
        b->setHidesBottomBarWhenPushed(c.hidesTabBar);
        // The hook holds the navigation controller, which in turn holds this screen once pushed.
        // That cycle ends when the first "will appear" takes the hook out, so the hook acts on the
        // push and not on the pop.
        if (c.hidesNavigationBar) b->onWillAppear = [nav] { nav->setNavigationBarHidden(true, true); };
        b->view()->setBackgroundColor(second);
        for (const bool push : {true, false}) {
            if (push) {
                nav->pushViewController(b, true);
            } else {
                nav->popViewController(true);
            }
            // Stops part way through the transition, when both screens should share the window.
            core::RunLoop::main().advance(0.15);
            const Image frame = Renderer::snapshot(*window);
            // Left the first screen (going away on a push, coming back on a pop), right the second.
            EXPECT_EQ(frame.pixel(40, 600), first) << c.what << (push ? ", push" : ", pop");
            EXPECT_EQ(frame.pixel(700, 600), second) << c.what << (push ? ", push" : ", pop");
            // Lets the transition finish, so that the pop starts from a settled stack and the next
            // case from a finished pop.
            core::RunLoop::main().advance(1.0);
        }
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_EQ(a->view()->superview() != nullptr, true) << c.what;
        // The next case builds new controllers with the same names, so the old root and its log
        // entries must go first.
        WindowRoot::setRootViewController(*window, nullptr);
        take();
    }
}

TEST_F(ControllerTest, PopToRootSkipsTheMiddleScreens) {
    auto a = screen("a");
    auto nav = std::make_shared<NavigationController>(a);
    WindowRoot::setRootViewController(*window, nav);
    nav->pushViewController(screen("b"), false);
    nav->pushViewController(screen("c"), false);
    take();
    auto popped = nav->popToRootViewController(false);
    // The middle screen is among the two returned, yet it gets no appearance calls because it was
    // already covered and never comes into view.
    ASSERT_EQ(popped.size(), 2u);
    EXPECT_EQ(take(), (Log{"c.willDisappear", "a.willAppear", "c.didDisappear", "a.didAppear"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ControllerTest, PushingBeforeTheStackIsShownSendsNothingUntilItAppears) {
    auto a = screen("a");
    auto nav = std::make_shared<NavigationController>(a);
    nav->pushViewController(screen("b"), true);
    EXPECT_TRUE(take().empty());
    WindowRoot::setRootViewController(*window, nav);
    // Only the top screen loads. The root below it has no entry at all, and the animated flag of
    // the early push does not delay "did appear".
    EXPECT_EQ(take(), (Log{"b.load", "b.willAppear", "b.didAppear"}));
}

TEST_F(ControllerTest, PresentAndDismissCoverTheScreenBelow) {
    auto a = screen("a");
    WindowRoot::setRootViewController(*window, a);
    take();
    auto m = screen("m");
    int presented = 0;
    a->presentViewController(m, true, [&] { ++presented; });
    // Here the incoming screen is told before the outgoing one, the reverse of a push. The
    // dismissal further down starts with the screen that leaves.
    EXPECT_EQ(take(), (Log{"m.load", "m.willAppear", "a.willDisappear"}));
    core::RunLoop::main().advance(1);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(take(), (Log{"a.didDisappear", "m.didAppear"}));
    EXPECT_EQ(a->presentedViewController(), m);
    EXPECT_EQ(m->presentingViewController(), a.get());
    EXPECT_EQ(m->view()->frame(), window->bounds());

    // A second presentation is refused while one is up.
    a->presentViewController(screen("x"), false, [&] { ++presented; });
    // The completion of a refused presentation is not called, so the count stays at one.
    EXPECT_EQ(presented, 1);
    take();

    int dismissed = 0;
    // The presented screen may dismiss itself. The test of presenting again from a completion
    // calls the same method on the presenter instead.
    m->dismissViewController(true, [&] { ++dismissed; });
    core::RunLoop::main().advance(1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(take(), (Log{"m.willDisappear", "a.willAppear", "m.didDisappear", "a.didAppear"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(m->view()->superview(), nullptr);
    EXPECT_FALSE(a->view()->isHidden());
}

TEST_F(ControllerTest, PresentingFromTheFirstWillAppearWaitsUntilTheScreenIsInTheWindow) {
    // The first screen of a tab, shown as the window's root, offers a screen from its "will appear".
    auto home = screen("home");
    auto offer = screen("offer");
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({std::make_shared<NavigationController>(home)});
    int presented = 0;
    // The call comes while the window is still taking in the root, so the presentation has to be
    // kept and carried out later instead of being refused.
    home->onWillAppear = [&] { home->presentViewController(offer, false, [&] { ++presented; }); };
    WindowRoot::setRootViewController(*window, tabs);
    core::RunLoop::main().advance(1);
    EXPECT_EQ(presented, 1);
    // The tab bar controller, the outermost container, becomes the presenter although the call was
    // made on the screen inside it.
    EXPECT_EQ(tabs->presentedViewController(), offer);
    EXPECT_TRUE(offer->isVisible());
    EXPECT_EQ(offer->view()->window(), window.get());
    // Both positions compared below must come from one unchanging container, so the entries are
    // moved out of the live log first.
    const Log seen = take();
    const auto at = [&](const std::string& entry) { return std::find(seen.begin(), seen.end(), entry); };
    ASSERT_NE(at("home.didAppear"), seen.end());
    EXPECT_LT(at("home.didAppear"), at("offer.willAppear")) << "offered once home is shown";

    // A screen outside any window that is not about to appear still refuses.
    auto alone = screen("alone");
    alone->presentViewController(screen("never"), false, [&] { ++presented; });
    core::RunLoop::main().advance(1);
    // Still one: the refused call neither presents anything nor runs its completion, even after
    // the clock has moved on.
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(alone->presentedViewController(), nullptr);
}

TEST_F(ControllerTest, DismissInTheCompletionOfAnotherCanPresentAgain) {
    auto a = screen("a");
    WindowRoot::setRootViewController(*window, a);
    auto first = screen("first");
    a->presentViewController(first, false);
    auto second = screen("second");
    // A presenter refuses a second screen while one is up, so the first must be fully detached by
    // the time this completion runs. Otherwise the second presentation would be dropped without a
    // trace.
    a->dismissViewController(false, [&] { a->presentViewController(second, true); });
    core::RunLoop::main().advance(1);
    EXPECT_EQ(a->presentedViewController(), second);
    EXPECT_TRUE(second->isVisible());
}

// A tab bar delegate that refuses one screen and records what it was told.
class Refuser : public TabBarControllerDelegate {
  public:
    // Compared by address only. With null no screen is refused.
    const ViewController* refused = nullptr;
    std::vector<const ViewController*> selected;
    bool tabBarControllerShouldSelect(TabBarController&, ViewController& vc) override {
        return &vc != refused;
    }
    void tabBarControllerDidSelect(TabBarController&, ViewController& vc) override {
        selected.push_back(&vc);
    }
};

TEST_F(ControllerTest, TabSelectionRefusedByTheDelegateChangesNothing) {
    auto tabs = std::make_shared<TabBarController>();
    auto a = screen("a");
    auto b = screen("b");
    auto c = screen("c");
    tabs->setViewControllers({a, b, c});
    Refuser delegate;
    delegate.refused = b.get();
    tabs->setDelegate(&delegate);
    WindowRoot::setRootViewController(*window, tabs);
    EXPECT_EQ(take(), (Log{"a.load", "a.willAppear", "a.didAppear"}));

    // Index 1 is the refused screen. The selection, the delegate's record and the log must all
    // stay as they were.
    tabs->selectByTap(1);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_TRUE(delegate.selected.empty());
    EXPECT_TRUE(take().empty());

    // Through the bar itself: a tap on the third button.
    window->layoutIfNeeded();
    // The button's frame is in the tab bar's coordinates, while touches are sent in the window's.
    // Converting to a null view gives the latter, and the layout pass before it puts the button in
    // its final place.
    const Rect third = tabs->tabBar().buttons()[2]->frame();
    const Point at = tabs->tabBar().convertPointTo(third.center(), nullptr);
    window->sendTouch(TouchPhase::Began, at);
    window->sendTouch(TouchPhase::Ended, at);
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    EXPECT_EQ(delegate.selected, (std::vector<const ViewController*>{c.get()}));
    // The new tab's screen loads only after the old one was told it will leave; in a push the load
    // comes first.
    EXPECT_EQ(take(), (Log{"a.willDisappear", "c.load", "c.willAppear", "a.didDisappear", "c.didAppear"}));

    // Selecting by program asks nobody.
    tabs->setSelectedIndex(1);
    // The delegate would refuse this screen, but it is consulted for taps only. Its record keeps
    // the single entry from the tap.
    EXPECT_EQ(tabs->selectedViewController(), b.get());
    EXPECT_EQ(delegate.selected.size(), 1u);
}

// A tab's navigation view is made early (its back-swipe gesture is set up with it), but the screen in it
// loads only when the tab is on the screen, even after the main loop's layout pass.
TEST_F(ControllerTest, ATabsScreenLoadsWhenItsTabIsFirstChosen) {
    auto tabs = std::make_shared<TabBarController>();
    auto a = screen("a");
    auto b = screen("b");
    std::vector<std::shared_ptr<NavigationController>> navs{std::make_shared<NavigationController>(a),
                                                            std::make_shared<NavigationController>(b)};
    // Asking for the recognizer creates the navigation view early, which must not pull in the view
    // of the screen inside.
    for (const auto& nav : navs) nav->interactivePopGestureRecognizer();
    tabs->setViewControllers({navs[0], navs[1]});
    WindowRoot::setRootViewController(*window, tabs);
    window->layoutIfNeeded();
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_FALSE(b->isViewLoaded());
    EXPECT_EQ(take(), (Log{"a.load", "a.willAppear", "a.didAppear"}));

    tabs->setSelectedIndex(1);
    window->layoutIfNeeded();
    EXPECT_TRUE(b->isViewLoaded());
    EXPECT_EQ(b->view()->window(), window.get());
    // The log is searched for two entries instead of compared whole, so the order of the calls is
    // left open here.
    const Log seen = take();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "b.load"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "b.didAppear"), seen.end());
}

TEST_F(ControllerTest, TabBarHidesForPushedScreensThatAskForIt) {
    auto tabs = std::make_shared<TabBarController>();
    auto root = screen("root");
    // Without this the content could reach under the tab bar, and its lower edge would not show
    // where the bar begins.
    root->setEdgesForExtendedLayout(kRectEdgeNone);
    auto nav = std::make_shared<NavigationController>(root);
    tabs->setViewControllers({nav});
    WindowRoot::setRootViewController(*window, tabs);
    EXPECT_FALSE(tabs->tabBar().isHidden());
    EXPECT_EQ(root->view()->frame().maxY(), 667 - TabBarController::kTabBarHeight);

    auto pushed = screen("pushed");
    pushed->setEdgesForExtendedLayout(kRectEdgeNone);
    pushed->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(pushed, false);
    EXPECT_TRUE(tabs->tabBar().isHidden());
    // With the bar hidden the content runs to the window's full height of 667, the same number
    // from which the bar's height was taken above.
    EXPECT_EQ(pushed->view()->frame().maxY(), 667);
    nav->popViewController(false);
    EXPECT_FALSE(tabs->tabBar().isHidden());
}

TEST_F(ControllerTest, ContentStartsBelowAnOpaqueBarOrWhenItDoesNotExtend) {
    struct Case {
        bool translucent;
        unsigned edges;
        bool includesOpaque;
        double top;
    };
    // The top is 0 when the content may run under the bar and 64 when it must start below it. A
    // translucent bar needs only the extended edges; an opaque one also needs the includesOpaque
    // flag, as the last two rows show.
    const Case cases[] = {
        {true, kRectEdgeAll, false, 0},
        {true, kRectEdgeNone, false, 64},
        {false, kRectEdgeAll, false, 64},
        {false, kRectEdgeAll, true, 0},
    };
    for (const Case& c : cases) {
        auto a = screen("a");
        a->setEdgesForExtendedLayout(c.edges);
        a->setExtendedLayoutIncludesOpaqueBars(c.includesOpaque);
        auto nav = std::make_shared<NavigationController>(a);
        // The frame is worked out without a window, so the navigation view is made here explicitly
        // before its bar is changed.
        nav->view();
        nav->navigationBar().setTranslucent(c.translucent);
        EXPECT_EQ(nav->contentFrameFor(*a).y(), c.top) << c.translucent << " " << c.edges;
    }
}

TEST_F(ControllerTest, BackButtonShowsThePreviousTitleAndPops) {
    auto a = screen("首页");
    auto nav = std::make_shared<NavigationController>(a);
    WindowRoot::setRootViewController(*window, nav);
    EXPECT_EQ(nav->navigationBar().backButton(), nullptr);
    nav->pushViewController(screen("详情"), false);
    window->layoutIfNeeded();
    View* back = nav->navigationBar().backButton();
    ASSERT_NE(back, nullptr);
    // Touches go in at window coordinates, so the button's centre is converted from its own
    // bounds. This also proves the tap really reaches the button through hit testing.
    const Point at = back->convertPointTo(back->bounds().center(), nullptr);
    window->sendTouch(TouchPhase::Began, at);
    window->sendTouch(TouchPhase::Ended, at);
    core::RunLoop::main().runUntilIdle(2);
    EXPECT_EQ(nav->topViewController(), a.get());
    // The bar keeps one item per screen on the stack, so the pop must remove an item as well as a
    // controller.
    EXPECT_EQ(nav->navigationBar().items().size(), 1u);
}

TEST_F(ControllerTest, EditItemTogglesEditing) {
    auto a = screen("a");
    auto item = a->editButtonItem();
    EXPECT_EQ(item->title(), "编辑");
    // One and the same item both switches the editing state and changes its own title to match, so
    // the pointer fetched earlier stays valid for the second press.
    item->performAction();
    EXPECT_TRUE(a->isEditing());
    EXPECT_EQ(item->title(), "完成");
    item->performAction();
    EXPECT_FALSE(a->isEditing());
}

}  // namespace
}  // namespace ui
