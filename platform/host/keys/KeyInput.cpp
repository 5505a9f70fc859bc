#include "platform/host/keys/KeyInput.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "platform/host/keys/Adjusting.h"
#include "platform/host/keys/DesktopBell.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/KeyScrolling.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/detail/QtKeys.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/PictureSheet.h"
#include "platform/ui/text/EditMenu.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/views/KeyPress.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

using Step = ui::TextInput::CaretStep;

// The caret and selection keys, and the editing shortcuts, in the text input with the focus.
bool edit(ui::TextInput& input, const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::KeypadModifier);
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    const bool control = (mods & Qt::ControlModifier) != 0;
    const Qt::KeyboardModifiers other = mods & ~(Qt::ShiftModifier | Qt::ControlModifier);
    if (other != 0) return false;
    switch (event.key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            return input.moveCaret(control ? Step::Word : Step::Character, event.key() == Qt::Key_Right,
                                   shift);
        case Qt::Key_Home:
        case Qt::Key_End:
            return input.moveCaret(control ? Step::Document : Step::Line, event.key() == Qt::Key_End, shift);
        case Qt::Key_Up:
        case Qt::Key_Down:
            return !control && input.moveCaretVertically(event.key() == Qt::Key_Down, shift);
        case Qt::Key_Delete:
            return !control && !shift && input.deleteForward();
        default:
            break;
    }
    if (!control || shift) return false;
    switch (event.key()) {
        case Qt::Key_A:
            return input.selectAll();
        case Qt::Key_C:
            return input.copy();
        case Qt::Key_X:
            return input.cut();
        case Qt::Key_V:
            return input.paste();
        default:
            return false;
    }
}

// A key as a first responder that takes keys as they come (a web page) gets it: none for a modifier alone or
// a key that neither types nor edits.
std::optional<ui::KeyPress> keyPressOf(const QKeyEvent& event) {
    ui::KeyPress press;
    const Qt::KeyboardModifiers mods = event.modifiers();
    press.shift = (mods & Qt::ShiftModifier) != 0;
    press.control = (mods & Qt::ControlModifier) != 0;
    press.alt = (mods & Qt::AltModifier) != 0;
    const auto found = std::find_if(ui::detail::kQtKeys.begin(), ui::detail::kQtKeys.end(),
                                    [&](const auto& known) { return known.first == event.key(); });
    if (found != ui::detail::kQtKeys.end()) {
        press.key = found->second;
        // Shift+Tab comes as a key of its own.
        press.shift = press.shift || event.key() == Qt::Key_Backtab;
        return press;
    }
    if (press.control || press.alt) {
        // What the key types without them: its character, a letter small unless Shift is held.
        const int key = event.key();
        if (key < 0x20 || key >= 0x7f) return std::nullopt;
        const QChar character(key);
        press.characters = QString(press.shift ? character.toUpper() : character.toLower()).toStdString();
        return press;
    }
    if (event.text().isEmpty() || !event.text().at(0).isPrint()) return std::nullopt;
    press.characters = event.text().toStdString();
    return press;
}

// Up or Down on a button of a sheet in front (a choice of ways to pay): the focus goes to its button below
// or above, round from the last to the first, as a desktop menu's arrows go.
bool stepInSheet(ui::Window& window, ui::View* focused, bool down) {
    ui::View* front = ViewGeometry::modalInFront(window);
    if (front == nullptr || focused == nullptr || !focused->isDescendantOf(front) ||
        ViewRoles::kind(*front) != AccessKind::Sheet || ViewRoles::kind(*focused) != AccessKind::Button)
        return false;
    return KeyFocus::advance(window, down);
}

// An arrow without modifiers: true for Right and Up (a value a step up), false for Left and Down; none for
// any other key.
std::optional<bool> arrowUp(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            return true;
        case Qt::Key_Left:
        case Qt::Key_Down:
            return false;
        default:
            return std::nullopt;
    }
}

bool isTyped(const QKeyEvent& event) {
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
    return !event.text().isEmpty() && event.text().at(0).isPrint();
}

// The navigation bar of the screen in front: drawn, shown and under nothing.
ui::NavigationBar* frontBar(ui::View& root, ui::NavigationBar* best = nullptr) {
    for (const auto& sub : root.subviews()) {
        if (sub->isHidden()) continue;
        if (auto* bar = dynamic_cast<ui::NavigationBar*>(sub.get())) {
            if (ViewGeometry::isDrawn(*bar) && !ViewGeometry::visibleRect(*bar).isEmpty() &&
                ViewGeometry::coveringView(*bar) == nullptr &&
                (best == nullptr || ViewGeometry::isInFront(*bar, *best))) {
                best = bar;
            }
        }
        best = frontBar(*sub, best);
    }
    return best;
}

ui::NavigationController* navigationOf(const ui::View& bar) {
    for (const ui::View* v = &bar; v != nullptr; v = v->superview()) {
        if (auto* nav = dynamic_cast<ui::NavigationController*>(ui::ViewController::owning(v))) return nav;
    }
    return nullptr;
}

bool isPresented(const ui::ViewController& controller) {
    for (const ui::ViewController* c = &controller; c != nullptr; c = c->parentViewController()) {
        if (c->presentingViewController() != nullptr) return true;
    }
    return false;
}

bool pressShown(ui::View* view) {
    return view != nullptr && ViewGeometry::isDrawn(*view) && ViewActions::press(*view);
}

// The way back among what a screen put in the back button's place (after any spacer): the item itself when
// it is a button, else its first button (a back button beside a close button).
ui::View* leadingButtonIn(ui::View& item) {
    if (ViewRoles::isPressable(item)) return &item;
    for (const auto& sub : item.subviews()) {
        if (sub->isHidden()) continue;
        if (ui::View* found = leadingButtonIn(*sub)) return found;
    }
    return nullptr;
}

// Return in a text input: the phone's return key; where the screen left a one-line input as it was, the
// form moves on to its next input or submits (KeyFocus::moveOnFrom).
bool returnIn(ui::Window& window, ui::TextInput& input) {
    auto* field = dynamic_cast<ui::TextField*>(&input);
    if (field == nullptr || input.hasMarkedText()) return window.sendReturn();
    auto keep = field->weak_from_this().lock();
    const std::string before = field->text();
    window.sendReturn();
    if (field->isFirstResponder() && field->window() == &window && field->text() == before) {
        KeyFocus::moveOnFrom(window, *field);
    }
    return true;
}

// The escape gesture over `view` and outward: true when a view on the way answers it.
bool escapeOutwardFrom(ui::View* view) {
    auto keep = view != nullptr ? view->weak_from_this().lock() : nullptr;
    for (ui::View* v = view; v != nullptr; v = v->superview()) {
        if (v->accessibilityPerformEscape()) return true;
    }
    return false;
}

// A view shown over the screen (a pop-up of the screen's own, a bottom sheet, a picture shown large) closes
// as its own close control does: the escape goes out from the keyboard's focus, where a finger could reach
// it, and from what a finger at the middle of the window reaches.
bool escapeOver(ui::Window& window) {
    ui::View* focused = KeyFocus::focused();
    if (focused != nullptr && focused->window() == &window && ViewGeometry::isReachable(*focused) &&
        escapeOutwardFrom(focused))
        return true;
    return escapeOutwardFrom(window.hitTest(window.bounds().center(), nullptr));
}

// Escape on an alert or a sheet: its cancel button (an alert's only button where it has no other), or what
// the pop-up does on the escape gesture, from the keyboard's focus inside it outward.
bool escapeFrom(ui::View& front) {
    auto keep = front.weak_from_this().lock();
    if (auto* alert = dynamic_cast<ui::AlertView*>(&front)) {
        if (alert->cancelButtonIndex() >= 0) return alert->pressButtonAtIndex(alert->cancelButtonIndex());
        return alert->numberOfButtons() == 1 && alert->pressButtonAtIndex(0);
    }
    if (auto* sheet = dynamic_cast<ui::ActionSheet*>(&front))
        return sheet->cancelButtonIndex() >= 0 && sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
    if (auto* sheet = dynamic_cast<ui::PictureSheet*>(&front)) return sheet->cancel();
    ui::View* focused = KeyFocus::focused();
    for (ui::View* v = focused != nullptr && focused->isDescendantOf(&front) ? focused : &front; v != nullptr;
         v = v == &front ? nullptr : v->superview()) {
        if (v->accessibilityPerformEscape()) return true;
    }
    return false;
}

}  // namespace

bool KeyInput::answerDefault(ui::Window& window) {
    ui::View* front = ViewGeometry::modalInFront(window);
    if (auto* alert = dynamic_cast<ui::AlertView*>(front))
        return alert->pressButtonAtIndex(alert->defaultButtonIndex());
    if (front == nullptr) {
        if (const auto alerts = ui::AlertView::visibleAlerts(); !alerts.empty())
            return alerts.back()->pressButtonAtIndex(alerts.back()->defaultButtonIndex());
    }
    // A picker's wheel with the focus: the picker's owner takes the rows shown, as its done button does.
    ui::View* focused = KeyFocus::focused();
    if (dynamic_cast<ui::detail::PickerWheel*>(focused) == nullptr) return false;
    for (ui::View* v = focused->superview(); v != nullptr; v = v->superview()) {
        auto* picker = dynamic_cast<ui::PickerView*>(v);
        if (picker == nullptr) continue;
        auto keep = picker->weak_from_this().lock();
        return picker->delegate() != nullptr && picker->delegate()->pickerViewShouldReturn(*picker);
    }
    return false;
}

bool KeyInput::goBack(ui::Window& window) {
    if (auto menu = ui::EditMenu::visibleMenu()) {
        menu->dismiss();
        return true;
    }
    // The alert or sheet in front answers, not one it hides.
    if (ui::View* front = ViewGeometry::modalInFront(window)) return escapeFrom(*front);
    if (const auto alerts = ui::AlertView::visibleAlerts(); !alerts.empty())
        return escapeFrom(*alerts.back());
    if (const auto sheets = ui::ActionSheet::visibleSheets(); !sheets.empty())
        return escapeFrom(*sheets.back());
    if (const auto sheets = ui::PictureSheet::visibleSheets(); !sheets.empty())
        return escapeFrom(*sheets.back());
    if (escapeOver(window)) return true;
    // Never back under something laid over the screen that does not close this way.
    ui::NavigationBar* bar = frontBar(window);
    if (bar == nullptr || !ViewGeometry::isReachable(*bar)) return false;
    // The screen's own way back runs what the screen does on it: the back button, or the button the screen
    // put in its place (or the close button of a screen presented on its own).
    if (pressShown(bar->backButton())) return true;
    ui::NavigationController* nav = navigationOf(*bar);
    const bool presented = nav != nullptr && isPresented(*nav);
    if (bar->backItem() == nullptr && !presented) return false;
    for (const auto& item : bar->leftItemViews()) {
        // A spacer has no view.
        if (ui::View* leading = item ? leadingButtonIn(*item) : nullptr) {
            if (pressShown(leading)) return true;
            break;
        }
    }
    if (nav != nullptr && nav->viewControllers().size() > 1) return nav->popViewController(true) != nullptr;
    if (presented) {
        nav->dismissViewController(true);
        return true;
    }
    return false;
}

bool KeyInput::handle(QWindow& hostWindow, ui::Window& window, const QKeyEvent& event) {
    KeyFocus::follow();
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && event.key() == Qt::Key_Q) {
        QGuiApplication::quit();
        return true;
    }
    if (mods == Qt::ControlModifier && event.key() == Qt::Key_W) {
        hostWindow.close();
        return true;
    }
    if (event.key() == Qt::Key_Escape) return goBack(window);
    // A first responder that takes the keys as they come (a web page) has every other key, Tab too, while
    // nothing lies over it.
    if (auto* taker = dynamic_cast<ui::View*>(ui::Responder::firstResponder());
        taker != nullptr && ui::TextInput::current() == nullptr &&
        ViewGeometry::coveringView(*taker) == nullptr && ViewGeometry::isReachable(*taker)) {
        if (const auto press = keyPressOf(event); press && window.sendKeyPress(*press)) return true;
    }
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return KeyFocus::advance(window, event.key() == Qt::Key_Tab && (mods & Qt::ShiftModifier) == 0);
    const bool forInput = isTyped(event) || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
                          event.key() == Qt::Key_Backspace || (mods & Qt::ControlModifier) != 0 ||
                          event.key() == Qt::Key_Delete || event.key() == Qt::Key_Left ||
                          event.key() == Qt::Key_Right || event.key() == Qt::Key_Home ||
                          event.key() == Qt::Key_End || event.key() == Qt::Key_Up ||
                          event.key() == Qt::Key_Down;
    // The input the screen let go of (after a refused submit) takes the next key again.
    ui::View* focused = KeyFocus::focused();
    if (forInput && ui::TextInput::current() == nullptr && focused != nullptr &&
        FocusChain::isTextInput(*focused) && !KeyFocus::restoreInput()) {
        // Its owner opened something in its place (a search screen), as a tap would. A character goes on into
        // the input that took the keyboard there, as the first of the text; any other key is spent.
        if (ui::TextInput::current() != nullptr && isTyped(event))
            return window.sendText(event.text().toStdString());
        return ViewGeometry::isDrawn(*focused);
    }
    if (ui::TextInput* input = ui::TextInput::current()) {
        switch (event.key()) {
            case Qt::Key_Backspace:
                return window.sendDeleteBackward();
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return returnIn(window, *input);
            default:
                break;
        }
        if (edit(*input, event)) return true;
        if (isTyped(event)) return window.sendText(event.text().toStdString());
        return KeyScrolling::handle(window, event, true);
    }
    const bool press =
        (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space) &&
        mods == Qt::NoModifier;
    if (press && focused != nullptr && ViewRoles::isPressable(*focused) && KeyFocus::press(*focused))
        return true;
    // A greyed control that does not answer takes the press and does nothing, as a tap on it does.
    if (press && focused != nullptr && ViewRoles::isGreyed(*focused) && !ViewRoles::isPressable(*focused))
        return true;
    if (const std::optional<bool> up = arrowUp(event); up && focused != nullptr &&
                                                       ViewGeometry::coveringView(*focused) == nullptr &&
                                                       Adjusting::step(*focused, *up))
        return true;
    if (const std::optional<bool> up = arrowUp(event); up) {
        const bool along = event.key() == Qt::Key_Left || event.key() == Qt::Key_Right;
        // Right and Down go on to the next, Left and Up back, as a desktop's lists and groups go.
        const bool onwards = event.key() == Qt::Key_Right || event.key() == Qt::Key_Down;
        if (KeyFocus::stepAmong(window, onwards, along)) return true;
        if (!along && (KeyFocus::stepRow(window, onwards) || stepInSheet(window, focused, onwards)))
            return true;
    }
    if (KeyScrolling::handle(window, event, false)) return true;
    // A character typed where nothing takes typing (a button, a text, a row, a field read as the button it
    // is, that opens a screen of its own) and that nothing above took (a space that pressed or scrolled)
    // goes nowhere: the desktop's bell says so, as a toolkit's does where a key is refused.
    if (isTyped(event)) {
        DesktopBell::ring();
        return false;
    }
    return press && event.key() != Qt::Key_Space && answerDefault(window);
}

}  // namespace host
