#include "platform/ui/text/EditMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Pasteboard.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

using host::TestDriver;

class EditMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pasteboard is the desktop's clipboard from the start, as in the program.
        host::ensureGuiApplication();
        Keyboard::shared().resetForTesting();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        window->setRootView(std::make_shared<View>());
        field = std::make_shared<TextField>(Rect(20, 200, 335, 44));
        window->rootView()->addSubview(field);
    }
    void TearDown() override {
        window->endEditing(true);
        Keyboard::shared().resetForTesting();
    }

    // The titles of the menu's buttons as a person sees them.
    std::vector<std::string> shownCommands() const {
        std::vector<std::string> out;
        if (auto menu = EditMenu::visibleMenu()) {
            for (Button* b : TestDriver::findAll<Button>(*menu)) out.push_back(b->currentTitle());
        }
        return out;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> field;
};

TEST_F(EditMenuTest, TheMenuOffersWhatAppliesToTheInputNow) {
    auto& pasteboard = core::Pasteboard::general();
    struct Case {
        const char* what;
        const char* text;
        TextRange selected;
        bool secure;
        std::optional<std::string> clipboard;
        std::vector<std::string> commands;
    };
    const std::vector<Case> cases = {
        {"text, nothing selected", "翠苑一区", {4, 0}, false, std::nullopt, {"选择", "全选"}},
        {"with something to paste", "翠苑一区", {4, 0}, false, "3栋", {"选择", "全选", "粘贴"}},
        {"a selection", "翠苑一区", {0, 2}, false, "3栋", {"剪切", "复制", "粘贴", "全选"}},
        {"all of the text selected", "翠苑一区", {0, 4}, false, std::nullopt, {"剪切", "复制"}},
        {"a password's selection is not copied", "secret", {0, 6}, true, "3栋", {"粘贴"}},
        {"part of a password selected", "secret", {0, 3}, true, std::nullopt, {"全选"}},
        {"an empty field", "", {0, 0}, false, "3栋", {"粘贴"}},
    };
    for (const Case& c : cases) {
        pasteboard.setString(c.clipboard);
        field->setSecureTextEntry(c.secure);
        field->setText(c.text);
        ASSERT_TRUE(field->becomeFirstResponder());
        field->setSelectedRange(c.selected);
        EXPECT_EQ(EditMenu::commandsFor(*field), c.commands) << c.what;
    }
}

TEST_F(EditMenuTest, ALongPressShowsTheMenuAndItsButtonsEdit) {
    auto& pasteboard = core::Pasteboard::general();
    pasteboard.setString("13912345678");
    ASSERT_TRUE(TestDriver::longPress(*field));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(shownCommands(), (std::vector<std::string>{"粘贴"}));
    ASSERT_TRUE(TestDriver::tap(*TestDriver::findText(*window, "粘贴")));
    EXPECT_EQ(field->text(), "13912345678");
    EXPECT_EQ(EditMenu::visibleMenu(), nullptr);

    TestDriver::advance(1.0);
    ASSERT_TRUE(TestDriver::longPress(*field));
    ASSERT_TRUE(TestDriver::tap(*TestDriver::findText(*window, "全选")));
    EXPECT_EQ(field->selectedRange(), (TextRange{0, 11}));
    TestDriver::advance(1.0);
    ASSERT_TRUE(TestDriver::longPress(*field));
    EXPECT_EQ(shownCommands(), (std::vector<std::string>{"剪切", "复制", "粘贴"}));
    pasteboard.setString(std::nullopt);
    ASSERT_TRUE(TestDriver::tap(*TestDriver::findText(*window, "剪切")));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(pasteboard.string(), "13912345678");

    // A touch beside the menu closes it and changes nothing.
    TestDriver::advance(1.0);
    ASSERT_TRUE(TestDriver::longPress(*field));
    ASSERT_NE(EditMenu::visibleMenu(), nullptr);
    TestDriver::tapAt(*window, {180, 600});
    EXPECT_EQ(EditMenu::visibleMenu(), nullptr);
    EXPECT_EQ(field->text(), "");
}

TEST_F(EditMenuTest, ATextViewHasTheMenuToo) {
    auto area = std::make_shared<TextView>(Rect(20, 300, 335, 90));
    area->setText("送得很快");
    window->rootView()->addSubview(area);
    ASSERT_TRUE(TestDriver::longPress(*area));
    EXPECT_TRUE(area->isFirstResponder());
    ASSERT_TRUE(TestDriver::tap(*TestDriver::findText(*window, "全选")));
    ASSERT_TRUE(TestDriver::longPress(*area));
    ASSERT_TRUE(TestDriver::tap(*TestDriver::findText(*window, "复制")));
    EXPECT_EQ(core::Pasteboard::general().string(), "送得很快");
}

}  // namespace
}  // namespace ui
