/*
 * Tests a screen that edits one line of text and hands it back through a result callback.
 * Finishing, by the bar button, the return key or a direct call, checks the text: an accepted
 * value is reported and the screen closes, a value that is too long raises a toast, and an empty
 * one just drops the keyboard. Most tests push the screen on a stage's navigation stack and let
 * the run loop settle before they look at the outcome.
 */
#include "app/Foundation/ZOPOneFieldViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Appends the piece whole, so a character of several bytes stays intact. A count of zero or less
// gives an empty string.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The name editor pushed over a root screen, as the profile screen shows it.
class OneFieldScreenTest : public ::testing::Test {
  protected:
    // Sets the screen up without loading its view, which the keyboard type test depends on. The
    // callback captures the fixture, where accepted values collect in results.
    std::shared_ptr<ZOPOneFieldViewController> makeScreen(std::int64_t maxLength, const std::string& text) {
        auto made = std::make_shared<ZOPOneFieldViewController>();
        made->setTitle("修改姓名");
        made->setMaxLength(maxLength);
        made->setText(text);
        made->setPlacehoder("请输入真实姓名");
        made->setResult([this](const std::string& accepted) { results.push_back(accepted); });
        return made;
    }
    void push(std::int64_t maxLength, const std::string& text) {
        screen = stage.push(makeScreen(maxLength, text));
    }
    // Taps "完成" in the navigation bar.
    bool tapFinish() { return stage.tap("完成"); }
    std::string toast() const { return qvtest::ScreenStage::hudText(*screen); }

    // Has to be declared before navigation and root, because members are initialized in this order
    // and both are read from the stage.
    qvtest::ScreenStage stage;
    ui::NavigationController* navigation = &stage.navigation();
    std::shared_ptr<ui::ViewController> root = stage.root();
    std::shared_ptr<ZOPOneFieldViewController> screen;
    std::vector<std::string> results;
};

// Each case must end with the root on top, as the next one pushes from there. An accepted text
// pops the screen by itself; a rejected one leaves it up, so the test pops it. A limit of 0 or -1
// means no limit.
TEST_F(OneFieldScreenTest, LengthRuleCountsUtf16Units) {
    struct Case {
        std::int64_t maxLength;
        std::string text;
        bool accepted;
    };
    const std::vector<Case> cases{
        {16, repeat("张", 16), true},
        {16, repeat("张", 17), false},
        {16, repeat("a", 17), false},
        {16, repeat("😀", 8), true},         // two units each: 16
        {16, repeat("😀", 8) + "a", false},  // 17 units in 9 code points
        {16, repeat("é", 16), true},        // two UTF-8 bytes, one unit each
        {3, "   ", true},                   // spaces only: handed back unchanged
        {0, repeat("长", 100), true},       // no limit
        {-1, "名", true},
    };
    for (const Case& c : cases) {
        results.clear();
        push(c.maxLength, c.text);
        ASSERT_TRUE(tapFinish());
        core::RunLoop::main().runUntilIdle(5);
        if (c.accepted) {
            EXPECT_EQ(results, std::vector<std::string>{c.text}) << c.text;
            EXPECT_EQ(navigation->topViewController(), root.get()) << c.text;
        } else {
            EXPECT_TRUE(results.empty()) << c.text;
            EXPECT_EQ(navigation->topViewController(), screen.get()) << c.text;
            // The toast needs some time on the loop before its text can be read.
            core::RunLoop::main().advance(0.5);
            EXPECT_EQ(toast(), "名字不能超过" + std::to_string(c.maxLength) + "个字") << c.text;
            // The HUD is cleared while the screen's view is still shown, so it does not linger
            // into the next case.
            hudCleanUp(*screen->view(), false);
            navigation->popViewController(false);
            core::RunLoop::main().runUntilIdle(5);
        }
    }
}

TEST_F(OneFieldScreenTest, TheFieldIsReadyToTypeIn) {
    push(16, "李雷");
    ui::TextField& field = *screen->field();
    EXPECT_EQ(field.frame(), ui::Rect(0, 15, 375, 44));
    EXPECT_TRUE(field.isFirstResponder()) << "the keyboard is up when the screen shows";
    EXPECT_EQ(field.text(), "李雷");
    EXPECT_EQ(field.placeholder(), "请输入真实姓名");
    ASSERT_TRUE(field.attributedPlaceholder());
    EXPECT_EQ(field.attributedPlaceholder()->runs().front().attributes.color, theme::greyText());
    EXPECT_EQ(field.returnKeyType(), ui::ReturnKeyType::Done);
    EXPECT_EQ(field.textColor(), theme::darkText());
    EXPECT_EQ(field.font().pointSize(), 15.0);
    ASSERT_TRUE(field.leftView());
    EXPECT_EQ(field.leftView()->frame().size, ui::Size(20, 44));
    EXPECT_EQ(field.leftViewMode(), ui::TextFieldViewMode::Always);
    EXPECT_EQ(field.clearButtonMode(), ui::TextFieldViewMode::WhileEditing);
    EXPECT_EQ(field.delegate(), screen.get());
    // By now the view is loaded, so the setters have to reach the field itself and not just the
    // stored values.
    screen->setText("韩梅梅");
    screen->setPlacehoder("请输入昵称");
    EXPECT_EQ(field.text(), "韩梅梅");
    EXPECT_EQ(field.placeholder(), "请输入昵称");
}

TEST_F(OneFieldScreenTest, TypedTextGoesBackThroughTheReturnKey) {
    push(16, "");
    // Typing needs no tap first, since the screen gives its field the focus when it appears.
    ASSERT_TRUE(host::TestDriver::typeText("王小明"));
    ASSERT_TRUE(host::TestDriver::pressReturn());
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_EQ(results, std::vector<std::string>{"王小明"});
    EXPECT_EQ(navigation->topViewController(), root.get());
}

// With nothing to hand back, the screen stays open and shows no toast; the sole visible effect is
// that the field loses focus.
TEST_F(OneFieldScreenTest, AnEmptyFieldOnlyPutsTheKeyboardAway) {
    push(16, "李雷");
    screen->field()->clear();
    ASSERT_TRUE(tapFinish());
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_FALSE(screen->field()->isFirstResponder());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(toast(), "");
    EXPECT_EQ(navigation->topViewController(), screen.get());
}

TEST_F(OneFieldScreenTest, PresentedWithoutNavigationItDismissesItself) {
    auto presented = makeScreen(16, "李雷");
    root->presentViewController(presented, false);
    core::RunLoop::main().runUntilIdle(5);
    ASSERT_EQ(root->presentedViewController(), presented);
    // There is no navigation bar to tap here, so finish() is called directly and has to dismiss
    // where it would otherwise pop.
    presented->finish();
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_EQ(results, std::vector<std::string>{"李雷"});
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(OneFieldScreenTest, KeyboardTypeIsTakenWhenTheViewLoads) {
    auto made = makeScreen(11, "");
    // Still null after all the setters ran, which shows that none of them loads the view. The
    // keyboard type must be set in this window to be picked up.
    EXPECT_EQ(made->field(), nullptr);
    made->setKeyboardType(ui::KeyboardType::NumberPad);
    made->loadViewIfNeeded();
    ASSERT_TRUE(made->field());
    EXPECT_EQ(made->field()->keyboardType(), ui::KeyboardType::NumberPad);
}

TEST(Shots, OneFieldViewController) {
    qvtest::ScreenStage stage;
    auto screen = std::make_shared<ZOPOneFieldViewController>();
    screen->setTitle("修改姓名");
    screen->setMaxLength(16);
    screen->setPlacehoder("请输入真实姓名");
    stage.push(screen);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "one_field_empty"));
    // 17 characters against a limit of 16, so finish() raises the toast. Advancing half a second
    // lets it appear before the second picture is taken.
    screen->setText(repeat("张", 17));
    screen->finish();
    stage.advance(0.5);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "one_field_too_long"));
}

}  // namespace
