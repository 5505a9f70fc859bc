// The screens the tour opens, walked by the keyboard in the application's shell against the stand-in
// gateway: each stop Tab reaches is a text input, a heading or a text read in its turn, or something a tap
// answers at its middle as itself; and Return there does something, as the tap it stands for does (Space
// takes the same way, tests/platform/host/reading/TapAnswerTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/TapAnswer.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/View.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::KeyFocus;
using host::TestDriver;

class KeyStops : public shelltest::TourScreens {
  protected:
    // Walks every stop of the screen `way` opens; each stop that fails is a failure of the test.
    void walk(const Way& way) {
        const auto problem = [](const std::string& text) { ADD_FAILURE() << text; };
        ui::ViewController* screen = open(way);
        if (screen == nullptr) return;
        auto keep = screen->shared_from_this();
        for (std::size_t i = 0;; ++i) {
            const std::vector<ui::View*> stops = contentStops();
            if (i >= stops.size()) break;
            ui::View* stop = stops[i];
            if (host::FocusChain::isTextInput(*stop) || host::FocusChain::takesKeys(*stop)) continue;
            if (!host::ViewRoles::isPressable(*stop)) {
                if (!host::ViewRoles::isReadInTurn(*stop) && !host::FocusChain::takesFocus(*stop))
                    problem(way.className + ": " + describe(*stop) + " is a stop of no kind");
                continue;
            }
            if (!host::TapAnswer::answersAsItself(*stop)) {
                problem(way.className + ": " + describe(*stop) + " is a stop a tap does not answer");
                continue;
            }
            // A control's action or a recogniser's is what its screen gave it to do; a row is selected by its
            // list whatever its screen does then, so that a row that does nothing is seen only by what Return
            // changes. The option already chosen, chosen again, changes nothing to see.
            const ui::View* answer = host::TapAnswer::of(*stop);
            const bool row = dynamic_cast<const ui::TableViewCell*>(answer) != nullptr ||
                             dynamic_cast<const ui::CollectionViewCell*>(answer) != nullptr;
            if (!row || host::ViewRoles::isChecked(*stop) || host::ViewRoles::isSelected(*stop)) continue;
            const std::string name = describe(*stop);
            ASSERT_TRUE(KeyFocus::reach(*stop)) << name;
            settle();
            const std::string before = state();
            TestDriver::pressKey(TestDriver::DesktopKey::Return);
            if (before == state()) problem(way.className + ": " + name + " does nothing on Return");
            keep = backOrOpen(screen, way);
            if (keep == nullptr) return;
            screen = keep.get();
        }
    }
};

TEST_F(KeyStops, EveryStopOfEveryScreenTheTourOpensAnswersReturnAsATap) {
    for (const Way& way : ways()) walk(way);
}

}  // namespace
