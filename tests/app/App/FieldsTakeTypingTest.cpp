// Over every screen the tour opens: what a screen reader is told is a field to type in takes what is typed
// there, and no key typed in a field opens another screen; a field that opens a screen instead of taking
// typing is read and pressed as the button it is. And the address form, opened as the resident opens it in
// the window (a press, then the screen sliding in frame after frame), takes the typing in its first field.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/DesktopBell.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/AccessKind.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/text/PlaceholderTextView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::AccessKind;
using host::KeyFocus;
using host::TestDriver;
using host::ViewRoles;

std::string textOf(const ui::View& input) {
    if (const auto* field = dynamic_cast<const ui::TextField*>(&input)) return field->text();
    if (const auto* area = dynamic_cast<const ui::TextView*>(&input)) return area->text();
    return {};
}

class FieldsTakeTyping : public shelltest::TourScreens {
  protected:
    // What a notice shown now says (a field's screen telling why it takes nothing yet); empty when none
    // shows.
    std::string notice() {
        for (auto* hud : TestDriver::findAll<ui::ProgressHud>(window())) {
            if (TestDriver::isVisible(*hud) && !hud->labelText().empty()) return hud->labelText();
        }
        return {};
    }

    // Types a character into each field of the screen `way` opens, as the keyboard reaches it.
    void typeIntoFields(const Way& way) {
        ui::ViewController* screen = open(way);
        if (screen == nullptr) return;
        auto keep = screen->shared_from_this();
        arrived();
        for (std::size_t i = 0;; ++i) {
            const std::vector<ui::View*> stops = contentStops();
            if (i >= stops.size()) break;
            ui::View* stop = stops[i];
            const AccessKind kind = ViewRoles::kind(*stop);
            if (kind != AccessKind::TextField && kind != AccessKind::TextArea) continue;
            const std::string name = way.className + ": " + describe(*stop);
            auto held = stop->weak_from_this().lock();
            ASSERT_TRUE(KeyFocus::reach(*stop)) << name;
            arrived();
            // A field holding text is emptied first, as selecting it all and typing over it would: a full one
            // (a whole phone number) rightly takes no more.
            if (!textOf(*stop).empty()) host::ViewActions::setText(*stop, "");
            const std::string before = textOf(*stop);
            TestDriver::pressCharacterKey('8');
            const std::string told = notice();
            settle();
            if (shown() != screen || host::ViewGeometry::modalInFront(window()) != nullptr) {
                ADD_FAILURE() << name << " opened something on a typed character";
            } else if (textOf(*stop) == before && told.empty()) {
                ADD_FAILURE() << name << " took no typing and said nothing of it";
            }
            // Back to the screen, the keyboard put away (Escape in a field would leave the screen).
            window().endEditing(true);
            keep = backOrOpen(screen, way);
            if (keep == nullptr) return;
            screen = keep.get();
        }
    }
};

TEST_F(FieldsTakeTyping, AFieldOfEveryScreenTakesATypedCharacterAndOpensNothing) {
    for (const Way& way : ways()) typeIntoFields(way);
}

// A field of the address form that opens the house-number screen (the form of an address in a community):
// a button to the keys and to a reader, named by the house number it shows in its hint's place, which Return
// presses and a typed character does not (the desktop's bell tells it went nowhere).
TEST_F(FieldsTakeTyping, TheHouseNumberOfACommunityIsAButton) {
    const auto edit = std::find_if(ways().begin(), ways().end(), [](const Way& way) {
        return way.className == "ZOPAddExpressViewController" && way.steps.back().press != "新建收货地址";
    });
    ASSERT_NE(edit, ways().end());
    ui::ViewController* form = open(*edit);
    ASSERT_NE(form, nullptr);
    auto keep = form->shared_from_this();
    arrived();
    ui::View* house = nullptr;
    for (ui::View* stop : contentStops()) {
        const auto* box = dynamic_cast<const ui::PlaceholderTextView*>(stop);
        if (box != nullptr && box->placeholder() == "楼 栋 单元") house = stop;
    }
    ASSERT_NE(house, nullptr) << state();
    EXPECT_EQ(ViewRoles::kind(*house), AccessKind::Button);
    EXPECT_FALSE(host::FocusChain::isTextInput(*house));
    EXPECT_FALSE(textOf(*house).empty());
    EXPECT_EQ(ViewRoles::name(*house), textOf(*house));
    EXPECT_EQ(ViewRoles::description(*house), "") << "the house number told twice";

    ASSERT_TRUE(KeyFocus::reach(*house));
    arrived();
    const int rings = host::DesktopBell::rings();
    EXPECT_FALSE(TestDriver::pressCharacterKey('a')) << "a typed character was taken";
    settle();
    EXPECT_EQ(shown(), form) << "a typed character opened a screen";
    EXPECT_EQ(host::DesktopBell::rings(), rings + 1) << "the refused character went by in silence";
    EXPECT_EQ(KeyFocus::focused(), house);

    EXPECT_TRUE(TestDriver::pressKey(TestDriver::DesktopKey::Return));
    quiet();
    ASSERT_NE(shown(), form) << "Return opened nothing";
    EXPECT_EQ(shown()->title(), "详细户号");
}

// The resident opens a new address from the list by keys, and the form slides in as the window draws it,
// frame by frame: the caret starts in the receiver's name, the first field that takes typing, whatever
// comes into sight first as the screen slides (the wide box for the detail, further to the left).
TEST_F(FieldsTakeTyping, TheNewAddressFormSlidingInTakesTypingInItsFirstField) {
    ui::ViewController* list = open(Way{"ZOPExpressesController", 3, {press("我的收货地址")}});
    ASSERT_NE(list, nullptr);
    arrived();
    ui::View* add = nullptr;
    for (ui::View* stop : contentStops()) {
        if (ViewRoles::name(*stop) == "新建收货地址") add = stop;
    }
    ASSERT_NE(add, nullptr) << state();
    ASSERT_TRUE(KeyFocus::reach(*add));
    arrived();
    EXPECT_TRUE(TestDriver::pressKey(TestDriver::DesktopKey::Return));
    for (int frame = 0; frame < 60; ++frame) {
        TestDriver::advance(1.0 / 60.0);
        TestDriver::followFocus();
    }
    quiet();
    ui::ViewController* form = shown();
    ASSERT_NE(form, list) << "the form did not open";
    ui::View* focused = KeyFocus::focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(ViewRoles::name(*focused), "请输入收货人姓名");
    EXPECT_TRUE(TestDriver::pressCharacterKey('8'));
    settle();
    EXPECT_EQ(textOf(*focused), "8");
}

}  // namespace
