/*
 * Runs the same checks on a text field and a text view, for behaviour that both share through
 * TextInput. A table supplies a factory, a text reader and one expected result for each kind, and
 * the tests loop over it. The fixture logs the keyboard's show and hide notifications and resets
 * the shared keyboard around each test.
 */
#include "platform/ui/text/TextInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Responder.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

using host::TestDriver;

// Each kind of text input, as a view, and what its text is.
struct Kind {
    // Added to failure messages, since one loop covers all kinds.
    const char* name;
    std::function<std::shared_ptr<View>()> make;
    // Needed because View itself offers no text. Each reader casts to its own class by reference,
    // which throws std::bad_cast if it is given the other kind.
    std::function<std::string(View&)> text;
    // What a second return (no composition under way) leaves in the input after "ni".
    const char* afterReturn;
};

const std::vector<Kind>& kinds() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Kind> all = {
        {"field", [] { return std::make_shared<TextField>(Rect(20, 40, 335, 44)); },
         [](View& v) { return dynamic_cast<TextField&>(v).text(); }, "ni"},
        {"text view", [] { return std::make_shared<TextView>(Rect(20, 100, 335, 90)); },
         [](View& v) { return dynamic_cast<TextView&>(v).text(); }, "ni\n"},
    };
    return all;
}

class TextInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Keyboard::shared().resetForTesting();
        for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification}) {
            tokens.push_back(core::NotificationCenter::defaultCenter().addObserver(
                name, [this](const core::Notification& n) { keyboard.push_back(n.name); }));
        }
    }
    void TearDown() override { Keyboard::shared().resetForTesting(); }

    // Declared before the tokens and so destroyed after them, as the observers write into it.
    std::vector<std::string> keyboard;
    std::vector<core::ObserverToken> tokens;
};

TEST_F(TextInputTest, AnInputThatGoesAwayWithTheFocusPutsTheKeyboardDown) {
    for (const Kind& kind : kinds()) {
        // Cleared for each kind, or the second round would also count the first one's
        // notifications.
        keyboard.clear();
        std::shared_ptr<View> input = kind.make();
        // The input has no window here; it can take the focus without one.
        ASSERT_TRUE(input->becomeFirstResponder()) << kind.name;
        EXPECT_EQ(TextInput::current(), dynamic_cast<TextInput*>(input.get())) << kind.name;
        // Drops the last owner, so the input is destroyed while it holds the focus. Nothing has
        // resigned it, and the checks below show that the destruction clears the first responder
        // and hides the keyboard.
        input.reset();
        EXPECT_EQ(Responder::firstResponder(), nullptr) << kind.name;
        EXPECT_FALSE(Keyboard::shared().isVisible()) << kind.name;
        EXPECT_EQ(keyboard, (std::vector<std::string>{Keyboard::kWillShowNotification,
                                                      Keyboard::kWillHideNotification}))
            << kind.name;
    }
}

TEST_F(TextInputTest, ReturnWhileComposingTakesTheLettersAsTyped) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootView(std::make_shared<View>());
    for (const Kind& kind : kinds()) {
        std::shared_ptr<View> input = kind.make();
        window->rootView()->addSubview(input);
        ASSERT_TRUE(input->becomeFirstResponder()) << kind.name;
        ASSERT_TRUE(TestDriver::compose("ni"));
        auto* editor = dynamic_cast<TextInput*>(input.get());
        EXPECT_TRUE(editor->hasMarkedText()) << kind.name;
        // This press is used up by the composition: it commits the letters, adds no line break and
        // leaves the focus alone.
        EXPECT_TRUE(TestDriver::pressReturn()) << kind.name;
        EXPECT_FALSE(editor->hasMarkedText()) << kind.name;
        EXPECT_EQ(kind.text(*input), "ni") << kind.name;
        EXPECT_TRUE(input->isFirstResponder()) << kind.name;
        // Without a composition the input answers the key itself.
        TestDriver::pressReturn();
        // The field keeps "ni", as a return is not text for it, while the text view gets its line
        // break.
        EXPECT_EQ(kind.text(*input), kind.afterReturn) << kind.name;
        window->endEditing(true);
        EXPECT_FALSE(input->isFirstResponder()) << kind.name;
        // Leaves the root view empty for the next kind.
        input->removeFromSuperview();
    }
}

}  // namespace
}  // namespace ui
