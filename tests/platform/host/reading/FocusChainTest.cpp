// What the keyboard stops at where a control is shown greyed out: it takes no touch, so a finger at its
// middle reaches what lies under it (a list, a card); it is a stop all the same wherever nothing drawn in
// front of it takes that finger.
#include "platform/host/reading/FocusChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/KeyFocus.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/views/View.h"
#include "tests/platform/host/support/KeyWindowTest.h"
#include "tests/platform/host/support/NumberedRows.h"

namespace {

using host::FocusChain;
using host::KeyFocus;

class FocusChainTest : public qvtest::KeyWindowTest {
  public:
    using KeyWindowTest::add;
    using KeyWindowTest::addButton;
    using KeyWindowTest::content;

    bool inChain(const ui::View& view) {
        const auto chain = FocusChain::of(*window);
        return std::find(chain.begin(), chain.end(), &view) != chain.end();
    }

    int pressed = 0;
    qvtest::NumberedRows rows{"row", 30};
};

TEST_F(FocusChainTest, AGreyedNamedControlIsAStopWhereverNothingInFrontOfItTakesTheFinger) {
    struct Case {
        const char* what;
        // Lays something where the greyed button goes (at 0,600 375x50), before or after it is added.
        std::function<void(FocusChainTest&)> under;
        std::function<void(FocusChainTest&)> over;
        bool stop;
    };
    const auto list = [](FocusChainTest& t) {
        auto table = t.add<ui::TableView>({0, 0, 375, 667});
        table->setRowHeight(44);
        table->setDataSource(&t.rows);
        table->reloadData();
    };
    const auto nothing = [](FocusChainTest&) {};
    const std::vector<Case> cases = {
        {"on the screen's plain view", nothing, nothing, true},
        // An order's bar over the list of its details: the finger reaches the list under the button.
        {"over a list the whole screen high", list, nothing, true},
        {"over a plain scroll view",
         [](FocusChainTest& t) {
             t.add<ui::ScrollView>({0, 400, 375, 267});
         },
         nothing, true},
        {"over a card its own tap answers",
         [](FocusChainTest& t) {
             auto card = t.add<ui::View>({0, 580, 375, 87});
             card->addGestureRecognizer(
                 std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) {}));
         },
         nothing, true},
        {"under a button laid over its middle", nothing,
         [](FocusChainTest& t) {
             t.addButton({100, 590, 175, 70}, "front", &t.pressed);
         },
         false},
        {"under a see-through backdrop that takes the touches", list,
         [](FocusChainTest& t) {
             auto backdrop = t.add<ui::View>({0, 0, 375, 667});
             backdrop->setBackgroundColor(ui::Color(0, 0, 0, 0.4));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& sub : std::vector(content->subviews())) sub->removeFromSuperview();
        KeyFocus::pointerPressed();
        c.under(*this);
        auto top = addButton({10, 20, 200, 40}, "top", &pressed);
        auto appraised = addButton({0, 600, 375, 50}, "已评价", &pressed);
        appraised->setEnabled(false);
        c.over(*this);
        window->layoutIfNeeded();
        EXPECT_EQ(inChain(*appraised), c.stop);
        // Tab from the top button reaches it after whatever the list holds, and Shift+Tab comes back to it.
        ASSERT_TRUE(KeyFocus::focus(*top, true));
        bool reached = false;
        for (int i = 0; i < 40 && !reached; ++i) {
            press({Qt::Key_Tab});
            reached = KeyFocus::focused() == appraised.get();
        }
        EXPECT_EQ(reached, c.stop);
        if (!reached) continue;
        press({Qt::Key_Tab});
        press({Qt::Key_Backtab, qvtest::kShift});
        EXPECT_EQ(KeyFocus::focused(), appraised.get());
        // Return does nothing there, as a tap does nothing.
        press({Qt::Key_Return});
        EXPECT_EQ(pressed, 0);
        EXPECT_EQ(KeyFocus::focused(), appraised.get());
    }
}

}  // namespace
