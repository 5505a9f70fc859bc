#include "platform/ui/detail/FocusPassing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/views/KeyPress.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

// A view that takes the keys as they come while it holds the keyboard, as a web page does.
class KeyTaker : public ui::View {
  public:
    using ui::View::View;
    bool canBecomeFirstResponder() const override { return true; }
    bool pressKey(const ui::KeyPress& press) override {
        keys.push_back(press.key);
        return true;
    }
    std::vector<ui::KeyPress::Key> keys;
};

class FocusPassingTest : public qvtest::KeyWindowTest {};

TEST_F(FocusPassingTest, AViewThatLetsTheFocusGoHandsTheKeyboardOnBothWays) {
    int pressed = 0;
    auto before = addButton({10, 40, 200, 40}, "返回", &pressed);
    auto page = add<KeyTaker>({0, 100, 375, 400});
    auto after = addButton({10, 520, 200, 40}, "联系管家", &pressed);
    ASSERT_TRUE(host::KeyFocus::focus(*page, true));
    // While it holds the keyboard, Tab is its own.
    press({Qt::Key_Tab});
    EXPECT_EQ(page->keys, std::vector<ui::KeyPress::Key>{ui::KeyPress::Key::Tab});
    EXPECT_EQ(host::KeyFocus::focused(), page.get());

    ui::detail::FocusPassing::passOn(*page, true);
    EXPECT_EQ(host::KeyFocus::focused(), after.get());
    EXPECT_FALSE(page->isFirstResponder());
    press({Qt::Key_Backtab, qvtest::kShift});
    EXPECT_EQ(host::KeyFocus::focused(), page.get());
    EXPECT_TRUE(page->isFirstResponder());

    ui::detail::FocusPassing::passOn(*page, false);
    EXPECT_EQ(host::KeyFocus::focused(), before.get());
    EXPECT_FALSE(page->isFirstResponder());
    // Letting go of a focus it no longer has moves nothing.
    ui::detail::FocusPassing::passOn(*page, true);
    EXPECT_EQ(host::KeyFocus::focused(), before.get());
    EXPECT_EQ(pressed, 0);
}

// What a view learns of the keyboard's focus: held where the keyboard moved it or where a new screen put a
// screen reader's focus without the ring, on the view and the views around it; not once the mouse pressed.
TEST_F(FocusPassingTest, AViewHoldsTheKeyboardOrReaderFocusNotTheMouse) {
    int pressed = 0;
    auto strip = add<ui::View>({0, 40, 375, 150});
    auto page = std::make_shared<ui::Button>(ui::Rect(0, 0, 375, 150));
    page->setTitle("今晨鲜蔬");
    page->addAction(ui::TouchUpInside, [](ui::Control&) {});
    strip->addSubview(page);
    auto after = addButton({10, 520, 200, 40}, "联系管家", &pressed);
    const auto holding = [&] {
        return std::vector<bool>{content->holdsKeyboardFocus(), strip->holdsKeyboardFocus(),
                                 page->holdsKeyboardFocus(), after->holdsKeyboardFocus()};
    };
    EXPECT_EQ(holding(), (std::vector<bool>{false, false, false, false}));
    press({Qt::Key_Tab});
    ASSERT_EQ(host::KeyFocus::focused(), page.get());
    EXPECT_EQ(holding(), (std::vector<bool>{true, true, true, false}));
    press({Qt::Key_Tab});
    EXPECT_EQ(holding(), (std::vector<bool>{true, false, false, true}));
    // As a press of the mouse leaves it.
    host::KeyFocus::pointerPressed();
    EXPECT_EQ(holding(), (std::vector<bool>{false, false, false, false}));
    // Where a screen that came in front put the reader's focus, without the ring.
    ASSERT_TRUE(host::KeyFocus::arriveAt(*page, false));
    EXPECT_EQ(holding(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(pressed, 0);
}

}  // namespace
