// A character typed where the keyboard's focus takes no typing goes nowhere and the desktop's bell says so,
// whatever the stop is; a field takes it in silence.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/DesktopBell.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Accessibility.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::Key;

// Runs one table of stops through the same steps: each case's builder puts a single view on an
// emptied screen, the test gives it the focus, presses "a", then compares the bell's count, the
// press counter and the focus with what the case expects. The using lines make the helpers public
// because the builders reach them through a reference to this base class, which protected access
// from the generated test class would refuse.
class TypedCharacterBell : public qvtest::KeyWindowTest {
  public:
    using KeyWindowTest::add;
    using KeyWindowTest::addButton;
    int pressed = 0;
};

TEST_F(TypedCharacterBell, ACharacterTypedOnAStopThatTakesNoTypingRingsTheBell) {
    struct Case {
        const char* what;
        // Puts the stop on the screen; returns it.
        std::function<std::shared_ptr<ui::View>(TypedCharacterBell&)> build;
        // Sets both the expected result of the press and the expected rings: true means taken and
        // no ring, false means not taken and one ring.
        bool takesTyping;
    };
    const std::vector<Case> cases = {
        {"a button",
         [](TypedCharacterBell& t) {
             return t.addButton({10, 100, 200, 44}, "提交", &t.pressed);
         },
         false},
        {"a text no other stop reads",
         [](TypedCharacterBell& t) {
             auto label = t.add<ui::Label>({10, 100, 200, 30});
             label->setText("联系电话");
             return label;
         },
         false},
        {"a greyed button",
         [](TypedCharacterBell& t) {
             auto button = t.addButton({10, 100, 200, 44}, "宝贝已售完", &t.pressed);
             button->setEnabled(false);
             return button;
         },
         false},
        {"a switch",
         [](TypedCharacterBell& t) {
             auto toggle = t.add<ui::Switch>({10, 100, 51, 31});
             toggle->addAction(ui::ValueChanged, [&t](ui::Control&) { ++t.pressed; });
             return toggle;
         },
         false},
        {"a field read as a button",
         [](TypedCharacterBell& t) {
             auto field = t.add<ui::TextField>({10, 100, 200, 30});
             field->setPlaceholder("楼 栋 单元");
             // The view is still a TextField; only its trait differs from the last case, so the
             // two together show that the class alone does not decide whether typing is taken.
             ui::setAccessibilityTraits(*field, ui::AccessibilityTraitButton);
             return field;
         },
         false},
        {"a field",
         [](TypedCharacterBell& t) {
             return t.add<ui::TextField>({10, 100, 200, 30});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->endEditing(true);
        // Iterates over a copy, since removing a view changes the list of subviews being walked.
        for (const auto& sub : std::vector(content->subviews())) sub->removeFromSuperview();
        pressed = 0;
        const auto stop = c.build(*this);
        window->layoutIfNeeded();
        // A stop that cannot take the focus ends the whole test here, as the checks below would
        // say nothing about it.
        ASSERT_TRUE(host::KeyFocus::focus(*stop, true));
        // The count runs on from case to case, so only the difference matters: from 3, a button
        // must give 4 and a plain field 3.
        const int rings = host::DesktopBell::rings();
        EXPECT_EQ(press(Key{Qt::Key_A, Qt::NoModifier, "a"}), c.takesTyping);
        EXPECT_EQ(host::DesktopBell::rings(), rings + (c.takesTyping ? 0 : 1));
        EXPECT_EQ(pressed, 0);
        EXPECT_EQ(host::KeyFocus::focused(), stop.get());
        // The cast alone would also let in the field read as a button, which must not receive the
        // "a".
        if (auto* field = dynamic_cast<ui::TextField*>(stop.get()); field != nullptr && c.takesTyping)
            EXPECT_EQ(field->text(), "a");
    }
}

}  // namespace
