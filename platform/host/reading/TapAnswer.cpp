#include "platform/host/reading/TapAnswer.h"

#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRecords.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/controls/BarButtonView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/feedback/SheetButton.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

template <typename T>
T* nearestAround(const ui::View& view) {
    for (ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (auto* found = dynamic_cast<T*>(v)) return found;
    }
    return nullptr;
}

// Whether the list around a row selects it on a tap: it selects rows on a tap, and its delegate, where it has
// one, takes the selection of this row (a screen whose row does nothing declines it).
bool rowIsSelected(const ui::View& row) {
    if (const auto* cell = dynamic_cast<const ui::TableViewCell*>(&row)) {
        auto* table = nearestAround<ui::TableView>(row);
        if (table == nullptr ||
            !(table->allowsSelection() && (!table->isEditing() || table->allowsSelectionDuringEditing())))
            return false;
        const auto path = table->indexPathForCell(*cell);
        if (!path) return false;
        return table->delegate() == nullptr || table->delegate()->willSelectRow(*table, *path).has_value();
    }
    if (const auto* cell = dynamic_cast<const ui::CollectionViewCell*>(&row)) {
        auto* collection = nearestAround<ui::CollectionView>(row);
        if (collection == nullptr || !collection->allowsSelection()) return false;
        const auto path = collection->indexPathForCell(*cell);
        if (!path) return false;
        return collection->delegate() == nullptr ||
               collection->delegate()->shouldSelectItem(*collection, *path);
    }
    return false;
}

bool isListRow(const ui::View& view) {
    return dynamic_cast<const ui::TableViewCell*>(&view) != nullptr ||
           dynamic_cast<const ui::CollectionViewCell*>(&view) != nullptr;
}

enum class TouchFate { Answers, Takes, Passes };

// What `view` does with a touch that reaches it through the responders: answers it, takes it and does
// nothing (a button without actions, a row its list does not select), or passes it on.
TouchFate touchAt(const ui::View& view) {
    // The buttons of bars, tabs and sheets and a picker's wheel answer touches themselves.
    if (dynamic_cast<const ui::BarButtonView*>(&view) != nullptr ||
        dynamic_cast<const ui::TabBarButton*>(&view) != nullptr ||
        dynamic_cast<const ui::SheetButton*>(&view) != nullptr ||
        dynamic_cast<const ui::detail::PickerWheel*>(&view) != nullptr)
        return ViewRoles::isEnabled(view) ? TouchFate::Answers : TouchFate::Takes;
    if (const auto* area = dynamic_cast<const ui::TextView*>(&view)) {
        return area->isEditable() && area->canBecomeFirstResponder() ? TouchFate::Answers : TouchFate::Takes;
    }
    if (const auto* control = dynamic_cast<const ui::Control*>(&view)) {
        // A disabled control lets touches through to what lies under it.
        if (!control->isEnabled()) return TouchFate::Passes;
        const bool inert =
            dynamic_cast<const ui::Button*>(&view) != nullptr && !control->hasActions(ui::AllEvents);
        return inert ? TouchFate::Takes : TouchFate::Answers;
    }
    if (isListRow(view)) return rowIsSelected(view) ? TouchFate::Answers : TouchFate::Takes;
    return TouchFate::Passes;
}

}  // namespace

bool TapAnswer::isTapArea(const ui::View& view) {
    const ui::Size screen = ui::Screen::bounds().size;
    const ui::Size size = view.bounds().size;
    if (size.width * size.height >= screen.width * screen.height / 2) return false;
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (dynamic_cast<const ui::TapGestureRecognizer*>(recognizer.get()) && recognizer->isEnabled())
            return true;
    }
    return false;
}

const ui::View* TapAnswer::of(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::tapAnswer, [&] { return answerNow(view); });
}

const ui::View* TapAnswer::answerNow(const ui::View& view) {
    // The middle of what shows of the view, as a press taps it; of its whole frame where nothing shows yet
    // (a row its list brings into sight when the keys reach it).
    const ui::Rect shown = ViewGeometry::visibleRect(view);
    const ui::Rect frame = ViewGeometry::frameInWindow(view);
    const ui::Point middle = shown.isEmpty() ? frame.center() : shown.center();
    const ui::Point local = view.convertPointFrom(middle, nullptr);
    const ui::View* hit = const_cast<ui::View&>(view).hitTest(local, nullptr);
    bool taken = false;
    for (const ui::View* v = hit != nullptr ? hit : &view;
         v != nullptr && dynamic_cast<const ui::Window*>(v) == nullptr; v = v->superview()) {
        // A view that takes no touches lets them through only where it is the view pressed (a label).
        if (!v->isUserInteractionEnabled() || v->isHidden()) {
            if (hit == nullptr && v == &view) continue;
            return nullptr;
        }
        // Recognisers see the touch on every view it passes, whoever takes it.
        if (isTapArea(*v)) return v;
        if (taken) continue;
        switch (touchAt(*v)) {
            case TouchFate::Answers:
                return v;
            case TouchFate::Takes:
                taken = true;
                break;
            case TouchFate::Passes:
                break;
        }
    }
    return nullptr;
}

bool TapAnswer::answersAsItself(const ui::View& view) {
    const ui::View* answer = of(view);
    return answer != nullptr && (answer == &view || view.isDescendantOf(answer));
}

}  // namespace host
