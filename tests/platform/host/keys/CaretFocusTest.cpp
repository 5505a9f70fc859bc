#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QMouseEvent>
#include <memory>
#include <string>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Accessibility.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::Key;

// Where the caret goes and where the keyboard's focus goes: a registration form, its number with the code
// button beside it, the code, the password with the box that shows it, and the submit button.
class CaretFocusTest : public qvtest::KeyWindowTest {
  protected:
    void SetUp() override {
        KeyWindowTest::SetUp();
        mobile = add<ui::TextField>({10, 100, 250, 40});
        codeButton = addButton({270, 100, 95, 40}, "获取验证码", &asked);
        code = add<ui::TextField>({10, 150, 355, 40});
        password = add<ui::TextField>({10, 210, 320, 40});
        password->setSecureTextEntry(true);
        box = addButton({330, 210, 40, 40}, "", &toggled);
        ui::setAccessibilityLabel(*box, "显示密码");
        ui::setAccessibilityTraits(*box, ui::AccessibilityTraitToggle);
        // As the form's box does on a tap: the password shows or hides, and the caret goes to it.
        box->addAction(ui::TouchUpInside, [this](ui::Control&) {
            box->setSelected(!box->isSelected());
            password->setSecureTextEntry(!box->isSelected());
            password->becomeFirstResponder();
        });
        submit = addButton({10, 270, 355, 40}, "提交", &submitted);
    }

    void tabTo(const ui::View& view) {
        for (int i = 0; i < 8 && host::KeyFocus::focused() != &view; ++i) press({Qt::Key_Tab});
        ASSERT_EQ(host::KeyFocus::focused(), &view);
    }
    void click(const ui::View& view) {
        const ui::Point middle = host::ViewGeometry::frameInWindow(view).center();
        const QPointF at(middle.x, middle.y);
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(hostWindow.get(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(hostWindow.get(), &up);
    }
    static ui::Rect ringOf(const ui::View& view) { return host::ViewGeometry::visibleRect(view); }

    int asked = 0;
    int toggled = 0;
    int submitted = 0;
    std::shared_ptr<ui::TextField> mobile;
    std::shared_ptr<ui::Button> codeButton;
    std::shared_ptr<ui::TextField> code;
    std::shared_ptr<ui::TextField> password;
    std::shared_ptr<ui::Button> box;
    std::shared_ptr<ui::Button> submit;
};

// The code button pressed by keys; once the code is sent the program puts the caret in the code field: the
// keyboard's focus and its ring go there with it, the keys typed next land in the code, and Tab goes on from
// there. Where the focus came by the mouse, the caret moves without a ring.
TEST_F(CaretFocusTest, TheFocusAndItsRingGoWhereTheProgramPutsTheCaret) {
    tabTo(*mobile);
    type("13800000000");
    tabTo(*codeButton);
    press({Qt::Key_Return});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(host::KeyFocus::ringRect(), ringOf(*codeButton));
    // The server's answer comes later.
    ASSERT_TRUE(code->becomeFirstResponder());
    EXPECT_EQ(host::KeyFocus::focused(), code.get());
    EXPECT_EQ(host::KeyFocus::ringRect(), ringOf(*code));
    type("123456");
    EXPECT_EQ(code->text(), "123456");
    press({Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), password.get());
    EXPECT_EQ(host::KeyFocus::ringRect(), ringOf(*password));
    type("secret");
    EXPECT_EQ(password->text(), "secret");
    EXPECT_EQ(code->text(), "123456");

    click(*codeButton);
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(code->becomeFirstResponder());
    EXPECT_EQ(host::KeyFocus::focused(), code.get());
    EXPECT_TRUE(host::KeyFocus::ringRect().isEmpty());
}

// Space (or Return) on the box that shows the password toggles it, and the focus stays on the box, read with
// its new state: the next Space toggles it back and types nothing into the password. A tap on the box hands
// the caret to the password, as the form asks.
TEST_F(CaretFocusTest, KeysToggleABoxInPlace) {
    tabTo(*password);
    type("abc");
    tabTo(*box);
    QAccessibleInterface* object = host::AccessibleTree::interfaceFor(box.get());
    for (const Key& key : {Key{Qt::Key_Space, Qt::NoModifier, " "}, Key{Qt::Key_Space, Qt::NoModifier, " "},
                           Key{Qt::Key_Return}}) {
        const bool shown = !box->isSelected();
        press(key);
        EXPECT_EQ(box->isSelected(), shown);
        EXPECT_EQ(password->isSecureTextEntry(), !shown);
        EXPECT_EQ(object->state().checked, shown);
        EXPECT_EQ(host::KeyFocus::focused(), box.get());
        EXPECT_TRUE(object->state().focused);
        EXPECT_FALSE(password->isFirstResponder());
        EXPECT_EQ(host::KeyFocus::ringRect(), ringOf(*box));
    }
    EXPECT_EQ(toggled, 3);
    EXPECT_EQ(password->text(), "abc");
    press({Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), submit.get());

    click(*box);
    EXPECT_EQ(toggled, 4);
    EXPECT_TRUE(password->isFirstResponder());
    type("d");
    EXPECT_EQ(password->text(), "abcd");
}

}  // namespace
