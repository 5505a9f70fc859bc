#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Window.h"

namespace qvtest {

// Where a test drives screens as the resident would: the program's presenters installed (before the first
// test of the program: the login screen behind the sign-in gate, the pop-ups and prompts), a key window with
// a navigation root (opaque bars, as the application's), pushing without animation, the virtual clock, taps
// by the text shown, the HUD's text and the status-bar notice. On destruction it clears every screen's HUD
// and the notice, takes the root away and lets the main loop run dry, so the next test starts from an empty
// stage. Hold it as a member of the test's fixture.
//
//     qvtest::ScreenStage stage;
//     auto screen = stage.push(std::make_shared<ZOPSelectViewController>());
//     EXPECT_TRUE(stage.tap("女"));
class ScreenStage {
  public:
    // Runs what is already due, then shows `root` (a plain screen when null) at the navigation root.
    explicit ScreenStage(std::shared_ptr<ui::ViewController> root = nullptr);
    // A key window with nothing at its root, for a view a test puts on the window itself (a widget, a sheet,
    // a pop-up): there is no navigation to push on.
    struct BareWindow {};
    static constexpr BareWindow kBareWindow{};
    explicit ScreenStage(BareWindow);
    ~ScreenStage();
    ScreenStage(const ScreenStage&) = delete;
    ScreenStage& operator=(const ScreenStage&) = delete;

    ui::Window& window() { return *window_; }
    ui::NavigationController& navigation() { return *navigation_; }
    // The same navigation, for what keeps hold of it (a presenter, a shell's tab stack).
    const std::shared_ptr<ui::NavigationController>& sharedNavigation() const { return navigation_; }
    const std::shared_ptr<ui::ViewController>& root() const { return root_; }
    // The screen on top of the navigation stack (null on a bare window).
    ui::ViewController* top() const { return navigation_ ? navigation_->topViewController() : nullptr; }

    // Pushes without animation, lets the push settle and lays the window out; returns the screen.
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        navigation_->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Pushes without animation and lays the window out without letting the main loop run: the screen as it is
    // before the answers to the calls it made on loading (the stand-in gateway answers within a millisecond).
    template <class Screen>
    std::shared_ptr<Screen> pushBeforeAnswers(std::shared_ptr<Screen> screen) {
        navigation_->pushViewController(screen, false);
        window_->layoutIfNeeded();
        return screen;
    }
    // Runs every task due within `horizon` seconds of the virtual clock, then lays the window out.
    void settle(double horizon = 5.0);
    // Moves the virtual clock by `seconds` (running what falls due), then lays the window out.
    void advance(double seconds);

    // Taps the visible view that shows exactly `text` (a label, a button or a bar button), then moves the
    // clock by `after` seconds. Fails the test, listing the texts on screen, when no such view is tappable.
    bool tap(const std::string& text, double after = 0.1);
    // The same tap, running nothing after it: what the tap did at once can be read before an answer that
    // another thread has meanwhile brought is taken in.
    bool tapNow(const std::string& text);
    // Whether a visible view shows exactly `text`.
    bool shows(const std::string& text);
    // The texts of the visible labels and buttons, in tree order.
    std::vector<std::string> texts();

    // The notice the window shows over its status bar (a failed request's text); "" when none.
    std::string notice() const;

    // The text the screen's HUD shows; "" when it has none or it is hidden.
    static std::string hudText(ui::ViewController& screen);
    // Takes the HUD off every screen on the stack (and cancels its pending hides).
    void clearHud();

  private:
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> navigation_;
};

}  // namespace qvtest
