#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::Key;

// A count of 0 to 3 in a row of its own, set by a touch anywhere on it, as a rating row is: adjustable, named
// by its title, its value said as "N 份".
class Count : public ui::Control {
  public:
    explicit Count(const ui::Rect& frame) : ui::Control(frame) {
        ui::setAccessibilityTraits(*this, ui::AccessibilityTraitAdjustable);
        ui::setAccessibilityLabel(*this, "份数");
        set(0);
    }
    void set(int n) {
        count = n;
        ui::setAccessibilityValue(*this, std::to_string(n) + " 份");
        ui::setAccessibilityRange(*this, {static_cast<double>(n), 0, 3});
    }
    void accessibilityIncrement() override {
        if (count < 3) set(count + 1);
    }
    void accessibilityDecrement() override {
        if (count > 0) set(count - 1);
    }
    int count = 0;
};

class AdjustableTest : public qvtest::KeyWindowTest {
  protected:
    void SetUp() override {
        qvtest::KeyWindowTest::SetUp();
        before = addButton({10, 100, 200, 40}, "之前", &pressed);
        count = add<Count>({0, 200, 375, 60});
        // A touch on the row does what the row does, nothing the keys do.
        count->addAction(ui::TouchUpInside, [this](ui::Control&) { ++touched; });
        after = addButton({10, 300, 200, 40}, "之后", &pressed);
    }

    QAccessibleInterface* object() { return host::AccessibleTree::interfaceFor(count.get()); }

    // The values the bridge was told changed, as a reader hears them: the object's value text at the event.
    std::vector<std::string> valueChanges() {
        std::vector<std::string> heard;
        host::AccessibleTree::follow([&heard](QAccessibleEvent& event) {
            if (event.type() == QAccessible::ValueChanged)
                heard.push_back(event.accessibleInterface()->text(QAccessible::Value).toStdString());
        });
        return heard;
    }

    int pressed = 0;
    int touched = 0;
    std::shared_ptr<ui::Button> before;
    std::shared_ptr<Count> count;
    std::shared_ptr<ui::Button> after;
};

// Tab stops at the row between the buttons; Right and Up set it a step up, Left and Down a step down, within
// its range, and neither Return nor Space presses it.
TEST_F(AdjustableTest, TabStopsAtItAndTheArrowsSetItAStepAtATime) {
    ASSERT_TRUE(host::FocusChain::takesFocus(*count));
    press(Key{Qt::Key_Tab});
    ASSERT_EQ(host::KeyFocus::focused(), before.get());
    press(Key{Qt::Key_Tab});
    ASSERT_EQ(host::KeyFocus::focused(), count.get());

    struct Step {
        int key;
        int count;
    };
    const std::vector<Step> steps = {{Qt::Key_Right, 1}, {Qt::Key_Up, 2},   {Qt::Key_Right, 3},
                                     {Qt::Key_Right, 3}, {Qt::Key_Left, 2}, {Qt::Key_Down, 1},
                                     {Qt::Key_Down, 0},  {Qt::Key_Left, 0}};
    for (const Step& step : steps) {
        press(Key{step.key});
        EXPECT_EQ(count->count, step.count) << "after key " << step.key;
        EXPECT_EQ(host::KeyFocus::focused(), count.get()) << "the focus left it on key " << step.key;
    }
    press({Key{Qt::Key_Return}, Key{Qt::Key_Space, Qt::NoModifier, " "}});
    EXPECT_EQ(touched, 0) << "a key pressed the row";
    EXPECT_EQ(pressed, 0);
    press(Key{Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), after.get());

    // Disabled, it is no stop and the arrows leave it alone.
    count->setEnabled(false);
    EXPECT_FALSE(host::FocusChain::takesFocus(*count));
}

// A reader finds a spin button named by its label, its value the accessibility value (as its text as well),
// its range a number; it hears each change once, and setting the number steps the row there.
TEST_F(AdjustableTest, AReaderFindsASpinButtonAndHearsEachChange) {
    QAccessibleInterface* node = object();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::SpinBox);
    EXPECT_EQ(node->text(QAccessible::Name).toStdString(), "份数");
    EXPECT_EQ(node->text(QAccessible::Value).toStdString(), "0 份");
    EXPECT_TRUE(node->text(QAccessible::Description).isEmpty()) << "the value is read twice";
    EXPECT_EQ(node->childCount(), 0);
    ASSERT_NE(node->textInterface(), nullptr);
    EXPECT_EQ(node->textInterface()->text(0, node->textInterface()->characterCount()).toStdString(), "0 份");
    QAccessibleValueInterface* value = node->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->maximumValue().toDouble(), 3.0);
    EXPECT_EQ(value->minimumValue().toDouble(), 0.0);
    EXPECT_TRUE(node->state().focusable);

    valueChanges();
    ASSERT_TRUE(host::KeyFocus::focus(*count, true));
    press(Key{Qt::Key_Right});
    EXPECT_EQ(valueChanges(), std::vector<std::string>{"1 份"});
    EXPECT_TRUE(valueChanges().empty()) << "a change is told again";
    press(Key{Qt::Key_Right});
    press(Key{Qt::Key_Left});
    EXPECT_EQ(valueChanges(), std::vector<std::string>{}) << "back where it was, nothing to tell";
    press(Key{Qt::Key_Up});
    press(Key{Qt::Key_Up});
    EXPECT_EQ(valueChanges(), std::vector<std::string>{"3 份"});

    value->setCurrentValue(0.0);
    EXPECT_EQ(count->count, 0);
    value->setCurrentValue(9.0);
    EXPECT_EQ(count->count, 3) << "past its range";
    value->setCurrentValue(1.0);
    EXPECT_EQ(count->count, 1);
    EXPECT_EQ(valueChanges(), std::vector<std::string>{"1 份"});
}

}  // namespace
