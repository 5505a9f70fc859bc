/*
 * Sends touches through a real window to a single view and checks when its press highlight is lit
 * and which lifts count as presses. The view passes each touch phase on to its highlight, and for
 * moves and lifts also whether the touch is inside, with the slop given to the view. Each test
 * builds its own window and view, so no press or lit state carries over.
 */
#include "platform/ui/detail/PressHighlight.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// A view that counts presses the way the bar and sheet buttons do.
class PressableView : public View {
  public:
    PressableView(const Rect& frame, double slop) : View(frame), slop_(slop) {}

    detail::PressHighlight press{*this};
    int presses = 0;

    void touchesBegan(const TouchList&, const Event&) override { press.began(); }
    void touchesMoved(const TouchList& touches, const Event&) override {
        press.moved(press.isInside(touches, slop_));
    }
    void touchesEnded(const TouchList& touches, const Event&) override {
        // The count goes up only on the highlight's own answer, so a lift outside still ends the
        // touch but adds nothing.
        if (press.ended(press.isInside(touches, slop_))) ++presses;
    }
    void touchesCancelled(const TouchList&, const Event&) override { press.cancelled(); }

  private:
    double slop_;
};

struct Fixture {
    // The view covers x 100 to 200 and y 100 to 140; the points in the tests are chosen against
    // these edges.
    explicit Fixture(double slop) : view(std::make_shared<PressableView>(Rect(100, 100, 100, 40), slop)) {
        window->addSubview(view);
    }
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<PressableView> view;
};

TEST(PressHighlight, LightsWhileTheTouchStaysOnAndALiftThereIsAPress) {
    Fixture f(0.0);
    EXPECT_FALSE(f.view->press.isOn());
    f.window->sendTouch(TouchPhase::Began, {150, 120});
    EXPECT_TRUE(f.view->press.isOn());
    f.window->sendTouch(TouchPhase::Moved, {150, 300});
    EXPECT_FALSE(f.view->press.isOn());
    // Leaving the view does not end the touch: the same touch lights it again on coming back, and
    // its lift still counts.
    f.window->sendTouch(TouchPhase::Moved, {160, 130});
    EXPECT_TRUE(f.view->press.isOn());
    f.window->sendTouch(TouchPhase::Ended, {160, 130});
    EXPECT_FALSE(f.view->press.isOn());
    EXPECT_EQ(f.view->presses, 1);
}

TEST(PressHighlight, ALiftAwayIsNoPress) {
    Fixture f(0.0);
    f.window->sendTouch(TouchPhase::Began, {150, 120});
    f.window->sendTouch(TouchPhase::Moved, {150, 300});
    f.window->sendTouch(TouchPhase::Ended, {150, 300});
    EXPECT_FALSE(f.view->press.isOn());
    EXPECT_EQ(f.view->presses, 0);
}

TEST(PressHighlight, SlopWidensWhatCountsAsInside) {
    struct Case {
        double slop;
        Point lift;
        bool press;
    };
    // With slop 20 the bottom edge moves from 140 to 160, so 159 is in and 161 out; the left edge
    // moves from 100 to 80, so 95 is in and 79 out.
    const Case cases[] = {
        {0.0, {150, 139}, true}, {0.0, {150, 145}, false},  {20.0, {150, 159}, true},
        {20.0, {95, 120}, true}, {20.0, {150, 161}, false}, {20.0, {79, 120}, false},
    };
    for (const auto& c : cases) {
        Fixture f(c.slop);
        f.window->sendTouch(TouchPhase::Began, {150, 120});
        f.window->sendTouch(TouchPhase::Moved, c.lift);
        EXPECT_EQ(f.view->press.isOn(), c.press) << c.slop << " " << c.lift.x << "," << c.lift.y;
        f.window->sendTouch(TouchPhase::Ended, c.lift);
        EXPECT_EQ(f.view->presses, c.press ? 1 : 0) << c.slop << " " << c.lift.x << "," << c.lift.y;
    }
}

TEST(PressHighlight, CancelledTouchTurnsItOffWithoutAPress) {
    Fixture f(0.0);
    f.window->sendTouch(TouchPhase::Began, {150, 120});
    // The point is inside the view, so it is the phase and not the place that keeps this from
    // being a press.
    f.window->sendTouch(TouchPhase::Cancelled, {150, 120});
    EXPECT_FALSE(f.view->press.isOn());
    EXPECT_EQ(f.view->presses, 0);
}

}  // namespace
}  // namespace ui
