// The screens the tour opens, looked at as a finger and the keyboard find them: every view that acts on a
// touch and shows (a control with an action, a view with a tap recogniser, a row its list selects) is a stop
// Tab reaches, or stands among the few named below with the reason it is none; and so is every control shown
// greyed out with a name, which a tap does nothing on but a screen reader reads as unavailable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/TapAnswer.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/CollectionViewDelegate.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::TestDriver;

// Whether a tap on `view` does something of its own: a control with an action for a touch or a change of
// value, a view with a tap recogniser that is on, a row its list selects.
bool actsOnATouch(const ui::View& view) {
    if (const auto* control = dynamic_cast<const ui::Control*>(&view))
        if (control->isEnabled() && control->hasActions(ui::AllTouchEvents | ui::ValueChanged)) return true;
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer->isEnabled() &&
            dynamic_cast<const ui::TapGestureRecognizer*>(recognizer.get()) != nullptr)
            return true;
    }
    // A row its list selects: the list selects on a tap and its delegate takes this row's selection.
    if (const auto* cell = dynamic_cast<const ui::TableViewCell*>(&view)) {
        for (ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
            auto* table = dynamic_cast<ui::TableView*>(v);
            if (table == nullptr) continue;
            const auto path = table->indexPathForCell(*cell);
            return table->allowsSelection() && table->delegate() != nullptr && path &&
                   table->delegate()->willSelectRow(*table, *path).has_value();
        }
    }
    if (const auto* cell = dynamic_cast<const ui::CollectionViewCell*>(&view)) {
        for (ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
            auto* list = dynamic_cast<ui::CollectionView*>(v);
            if (list == nullptr) continue;
            const auto path = list->indexPathForCell(*cell);
            return list->allowsSelection() && list->delegate() != nullptr && path &&
                   list->delegate()->shouldSelectItem(*list, *path);
        }
    }
    return false;
}

// Whether a tap reaches it where it shows: drawn, on the window, under no bar or pop-up, and the view that a
// finger at its middle touches is it, inside it or around it.
bool showsToAFinger(const ui::View& view) {
    return host::ViewGeometry::isInSight(view) && host::ViewGeometry::modalViewOver(view) == nullptr &&
           host::ViewGeometry::isReachable(view);
}

// Whether a person sees `view` as a control shown greyed out, with a name: drawn, on the window, under no bar
// or pop-up (a finger there touches what lies under it, as it takes no touch).
bool showsGreyed(const ui::View& view) {
    return host::ViewRoles::isGreyed(view) && host::ViewGeometry::isInSight(view) &&
           host::ViewGeometry::modalViewOver(view) == nullptr;
}

// Whether the keyboard reaches what `view` does: it is a stop, a stop answers a tap as it (the stop lies in
// it or it in the stop, and the tap at the stop's middle is its), or it holds a stop (a row that holds only
// controls is their container).
bool reached(const ui::View& view, const std::vector<ui::View*>& chain) {
    for (const ui::View* stop : chain) {
        if (stop == &view || host::TapAnswer::of(*stop) == &view || stop->isDescendantOf(&view)) return true;
    }
    return false;
}

// A view that acts on a touch, shows, and is no stop, with the reason.
struct Exception {
    const char* screen;
    const char* view;  // its class or the class of the view that holds it, as typeid names it, in part
    const char* why;
};

class TouchStops : public shelltest::TourScreens {};

TEST_F(TouchStops, EveryViewThatActsOnATouchOrShowsGreyedOnEveryScreenTheTourOpensIsAStop) {
    const std::vector<Exception> exceptions = {
        {"ZOPHomeViewController", "ZOPHomeCommitSendView",
         "the strip's background does what its 查看订单 button does, and that button is the stop"},
    };
    for (const Way& way : ways()) {
        ui::ViewController* screen = open(way);
        if (screen == nullptr) continue;
        const std::vector<ui::View*> chain = host::KeyFocus::chain(window());
        for (ui::View* view :
             TestDriver::findAll(window(), [](ui::View& v) { return TestDriver::isVisible(v); })) {
            if (showsGreyed(*view)) {
                if (std::find(chain.begin(), chain.end(), view) == chain.end())
                    ADD_FAILURE() << way.className << ": " << describe(*view) << " at "
                                  << host::ViewGeometry::frameInWindow(*view).center().x << ","
                                  << host::ViewGeometry::frameInWindow(*view).center().y
                                  << " is shown greyed and Tab never reaches it";
                continue;
            }
            if (!actsOnATouch(*view) || !showsToAFinger(*view) || reached(*view, chain)) continue;
            const std::string type = typeid(*view).name();
            const ui::View* superview = view->superview();
            const std::string holder = superview != nullptr ? typeid(*superview).name() : "";
            const bool excepted = std::any_of(exceptions.begin(), exceptions.end(), [&](const Exception& e) {
                return way.className == e.screen &&
                       (type.find(e.view) != std::string::npos || holder.find(e.view) != std::string::npos);
            });
            if (!excepted)
                ADD_FAILURE() << way.className << ": " << describe(*view) << " at "
                              << host::ViewGeometry::frameInWindow(*view).center().x << ","
                              << host::ViewGeometry::frameInWindow(*view).center().y
                              << " acts on a touch and Tab never reaches it (in " << holder << ", "
                              << view->frame().width() << "x" << view->frame().height() << ")";
        }
    }
}

}  // namespace
