// Over every screen the tour opens, the fields of a form by keys: a title drawn beside a field (on its line,
// before it) is read with the field, not as a stop of its own between two fields, and Tab from a field of a
// form goes on to the next field or control. And a form sent: the page of its outcome is heard by the outcome
// first.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Orders/ZOPOrderBannerCell.h"
#include "app/Orders/ZOPPaySuccessViewController.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/FormScreens.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::FocusChain;
using host::KeyFocus;
using host::TestDriver;
using host::ViewRoles;

// A title as a form draws it, its colon aside.
std::string titleText(std::string text) {
    for (const std::string colon : {"：", ":"}) {
        if (text.size() > colon.size() && text.ends_with(colon))
            return text.substr(0, text.size() - colon.size());
    }
    return text;
}

class FormFieldsByKeys : public shelltest::TourScreens {
  protected:
    // Each field of the screen `way` opens: the title beside it is read with it and is no stop; on a form,
    // Tab from it reaches a field or a control.
    void walkFields(const Way& way) {
        ui::ViewController* screen = open(way);
        if (screen == nullptr) return;
        auto keep = screen->shared_from_this();
        arrived();
        for (std::size_t i = 0;; ++i) {
            const std::vector<ui::View*> stops = contentStops();
            if (i >= stops.size()) break;
            ui::View* field = stops[i];
            if (!FocusChain::isTextInput(*field)) continue;
            const std::string name = way.className + ": " + describe(*field);
            if (const ui::Label* title = titleBeside(*field, *screen->view())) {
                const std::string text = titleText(ViewRoles::name(*title));
                EXPECT_TRUE(std::find(stops.begin(), stops.end(), title) == stops.end())
                    << name << ": its title " << text << " is a stop of its own";
                EXPECT_TRUE(ViewRoles::name(*field).find(text) != std::string::npos ||
                            ViewRoles::description(*field).find(text) != std::string::npos)
                    << name << " is not read by its title " << text;
            }
            auto held = field->weak_from_this().lock();
            ASSERT_TRUE(KeyFocus::reach(*field)) << name;
            TestDriver::followFocus();
            EXPECT_TRUE(TestDriver::pressKey(TestDriver::DesktopKey::Tab)) << name;
            settle();
            // On a form (a screen that opened with the keys in its first field), the next field or control.
            ui::View* next = KeyFocus::focused();
            if (host::FormScreens::titleOf(*screen->view()) != nullptr && next != nullptr && next != field &&
                shown() == screen) {
                EXPECT_TRUE(FocusChain::isTextInput(*next) || ViewRoles::isPressable(*next) ||
                            ViewRoles::isAdjustable(*next) || ViewRoles::isGreyed(*next) ||
                            FocusChain::takesKeys(*next))
                    << "Tab from " << name << " reached " << describe(*next);
            }
            window().endEditing(true);
            keep = backOrOpen(screen, way);
            if (keep == nullptr) return;
            screen = keep.get();
        }
    }
};

TEST_F(FormFieldsByKeys, ATitleBesideAFieldIsReadWithItAndTabGoesOnToTheNextControl) {
    for (const Way& way : ways()) walkFields(way);
}

// A refund and an after-sale sent by keys from the order's page: the form goes, and the page comes back
// changed with what was asked (the button that opened the form gone). The focus lands on the page's first
// text, where it tells the outcome, not on what came to lie where the button was.
TEST_F(FormFieldsByKeys, AFormSentIsHeardByItsOutcomeFirst) {
    struct Case {
        std::int64_t order;
        // The order as the payment's result shows it, under the banner the payment brings, rather than its
        // detail.
        bool paymentResult;
        // The controls pressed in turn: the form's opener, the reason's row (its wheel's choice taken), the
        // form's submit.
        std::vector<std::string> presses;
        const char* outcome;
    };
    const std::vector<Case> cases = {
        // Whether the shop has taken the order yet decides the sentence; both tell of the refund.
        {4, false, {"申请退款", "选择退款原因", "确认提交"}, "退款"},
        {11, false, {"申请售后", "选择售后原因", "提交"}, "您的申请平台已受理"},
        // The banner above the outcome leads elsewhere: it is not what is heard first.
        {5, true, {"申请退款", "选择退款原因", "确认提交"}, "退款"},
    };
    for (const Case& c : cases) {
        const std::string order = "quilvane://order?id=" + std::to_string(c.order);
        SCOPED_TRACE(order);
        ui::ViewController* page = open(Way{"ZOPOrderViewController", 0, {link(order)}});
        ASSERT_NE(page, nullptr);
        if (c.paymentResult) {
            auto result = std::make_shared<ZOPPaySuccessViewController>();
            result->setOrderId(c.order);
            stack()->pushViewController(result, false);
            quiet();
            page = shown();
            ASSERT_EQ(page, result.get());
            ASSERT_EQ(page->navigationItem().title(), ZOPPaySuccessViewController::kSucceededTitle)
                << state();
            // The red envelope's pop-up over the result, closed as the resident does.
            for (int tries = 0; tries < 3 && host::ViewGeometry::modalInFront(window()) != nullptr; ++tries) {
                TestDriver::pressKey(TestDriver::DesktopKey::Escape);
                quiet();
            }
        }
        auto keep = page->shared_from_this();
        frames();
        for (const std::string& text : c.presses) {
            ui::View* control = nullptr;
            for (ui::View* stop : contentStops()) {
                if (control == nullptr && ViewRoles::isPressable(*stop) &&
                    ViewRoles::name(*stop).starts_with(text))
                    control = stop;
            }
            ASSERT_NE(control, nullptr) << text << "\n" << state();
            ASSERT_TRUE(KeyFocus::reach(*control)) << text;
            TestDriver::followFocus();
            EXPECT_TRUE(TestDriver::pressKey(TestDriver::DesktopKey::Return)) << text;
            frames();
            if (host::ViewGeometry::modalInFront(window()) != nullptr) {
                EXPECT_TRUE(TestDriver::pressKey(TestDriver::DesktopKey::Return)) << "the wheel's choice";
                frames();
            }
        }
        frames();
        ASSERT_EQ(shown(), page) << "the form did not go";
        const std::vector<ui::View*> stops = contentStops();
        const auto first = std::find_if(stops.begin(), stops.end(), [&](const ui::View* stop) {
            return stop->isDescendantOf(page->view().get());
        });
        ASSERT_NE(first, stops.end());
        ui::View* focused = KeyFocus::focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_NE(ViewRoles::name(*focused).find(c.outcome), std::string::npos)
            << "the focus is on " << describe(*focused);
        // Only the payment's banner, a picture that leads elsewhere, comes before the outcome.
        const auto outcome = std::find(first, stops.end(), focused);
        for (auto before = first; before < outcome; ++before) {
            EXPECT_TRUE(c.paymentResult && dynamic_cast<ZOPOrderBannerCell*>(*before) != nullptr)
                << describe(*focused) << " is not the page's first: " << describe(**before) << " is";
        }
        if (c.paymentResult) {
            EXPECT_EQ(page->navigationItem().title(), ZOPPaySuccessViewController::kFailedTitle);
        }
    }
}

}  // namespace
