/*
 * Answers Qt's accessibility queries about one view and carries out what a reader asks of it.
 * Queries go through a weak pointer to the view: the tree questions (parent, children, state) also
 * need the view to be an object of ViewTree now, while name, value and frame are read as long as
 * it lives. Requests go to ViewActions or Adjusting, and most then settle the run loop so that the
 * result is drawn. Edits of part of a text are all turned into typing the whole text anew.
 */
#include "platform/host/reader/AccessibleView.h"

#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/host/keys/Adjusting.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/loop/RealTimeLoop.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reader/ChildObjects.h"
#include "platform/host/reader/EmbeddedObjects.h"
#include "platform/host/reader/RowOutOfSight.h"
#include "platform/host/reader/ScreenPixels.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/View.h"

namespace host {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Several kinds share a role (Button and Item, Switch and CheckBox, TabBar and Tabs), so a kind
// cannot be read back from a role. SpinBox, StaticText and Heading also decide which interfaces
// interface_cast() hands out, so a change here changes those too.
QAccessible::Role roleOf(AccessKind kind) {
    switch (kind) {
        case AccessKind::Label:
            return QAccessible::StaticText;
        case AccessKind::Button:
        case AccessKind::Item:
            return QAccessible::Button;
        case AccessKind::TextField:
        case AccessKind::TextArea:
            return QAccessible::EditableText;
        case AccessKind::Switch:
        case AccessKind::CheckBox:
            return QAccessible::CheckBox;
        case AccessKind::RadioButton:
            return QAccessible::RadioButton;
        case AccessKind::Adjustable:
            return QAccessible::SpinBox;
        case AccessKind::Link:
            return QAccessible::Link;
        case AccessKind::Heading:
            return QAccessible::Heading;
        case AccessKind::Image:
            return QAccessible::Graphic;
        case AccessKind::Cell:
            return QAccessible::ListItem;
        case AccessKind::List:
            return QAccessible::List;
        case AccessKind::ScrollView:
            return QAccessible::Pane;
        case AccessKind::NavigationBar:
            return QAccessible::ToolBar;
        case AccessKind::TabBar:
            return QAccessible::PageTabList;
        case AccessKind::Tab:
            return QAccessible::PageTab;
        case AccessKind::Tabs:
            return QAccessible::PageTabList;
        case AccessKind::Alert:
            return QAccessible::AlertMessage;
        case AccessKind::Sheet:
            return QAccessible::Dialog;
        case AccessKind::Hud:
            return QAccessible::Notification;
        case AccessKind::Embedded:
            return QAccessible::Client;
        case AccessKind::Form:
            return QAccessible::Form;
        case AccessKind::None:
            break;
    }
    return QAccessible::NoRole;
}

// The walk starts at the superview, so a scroll view does not count as being inside itself, only
// inside an outer one.
bool insideScrollView(const ui::View& view) {
    for (const ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (dynamic_cast<const ui::ScrollView*>(v) != nullptr) return true;
    }
    return false;
}

}  // namespace

// Qt's action interface has no predefined name for this one. actionNames() offers it and
// doAction() compares against it, so both must take it from here.
const QString& AccessibleView::showOnScreenAction() {
    static const QString name = QStringLiteral("Show On Screen");
    return name;
}

AccessibleView::AccessibleView(std::weak_ptr<ui::View> view) : view_(std::move(view)) {}

// The lock ends with this call, so the pointer does not keep the view alive. Fetch it anew in each
// method and do not use it after anything that runs the program's work, such as settle(), which
// may free the view.
ui::View* AccessibleView::view() const {
    return view_.lock().get();
}

bool AccessibleView::isValid() const {
    // An object answers as long as its id is known, in the tree or out of it (state()): the bridge is told
    // when it leaves the tree and is never handed it again while it is out.
    return true;
}

// Null in two cases: the view is gone, or it lives but is no object of the tree at present.
// Methods that should still answer in the second case use view() instead.
const ui::View* AccessibleView::viewInTree() const {
    const ui::View* v = view();
    return v != nullptr && ViewTree::isObject(*v) ? v : nullptr;
}

QWindow* AccessibleView::window() const {
    return AccessibleTree::hostWindow();
}

QAccessibleInterface* AccessibleView::focusChild() const {
    return ChildObjects::focused(*this);
}

QAccessibleInterface* AccessibleView::childAt(int x, int y) const {
    return ChildObjects::at(*this, x, y);
}

QAccessibleInterface* AccessibleView::parent() const {
    const ui::View* v = viewInTree();
    // Out of the tree there is no container to ask for, so the parent is the one the last look
    // recorded, or the window's object when nothing is recorded.
    if (v == nullptr) return AccessibleTree::lastParentOf(const_cast<AccessibleView*>(this));
    return AccessibleTree::interfaceFor(ViewTree::container(*v));
}

std::vector<QAccessibleInterface*> AccessibleView::presentChildren() const {
    const ui::View* v = viewInTree();
    if (v == nullptr) return {};
    // What is embedded in a view takes the place of its own subviews: its root is then the single
    // child.
    if (QAccessibleInterface* root = EmbeddedObjects::rootOf(*v)) return {root};
    std::vector<QAccessibleInterface*> out;
    for (const ui::View* c : ViewTree::children(*v)) out.push_back(AccessibleTree::interfaceFor(c));
    return out;
}

QAccessibleInterface* AccessibleView::rowAt(const ui::View& list, int index) const {
    if (index < 0 || index >= ListRows::count(list)) return nullptr;
    const ui::View* cell = ListRows::cellAt(list, index);
    // A cell that exists but is no object of the tree is treated like a missing one, so that every
    // valid index still yields an object for its row.
    if (cell != nullptr && ViewTree::isObject(*cell)) return AccessibleTree::interfaceFor(cell);
    return AccessibleTree::interfaceForRowOutOfSight(list, index);
}

// A list holds one object for each of its rows, in their order, whether the row has a cell or lies out of
// sight: a screen reader counts the items and says where one is among them from these.
QAccessibleInterface* AccessibleView::child(int index) const {
    const ui::View* v = viewInTree();
    // For a list the index is a row number; for other views it is a position among the present
    // children. childCount() and indexOfChild() make the same distinction, and the three must
    // agree or a reader walking the children would skip or repeat some.
    if (v != nullptr && ListRows::holdsPlaces(*v)) return rowAt(*v, index);
    const auto children = presentChildren();
    return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
}

int AccessibleView::childCount() const {
    const ui::View* v = viewInTree();
    if (v != nullptr && ListRows::holdsPlaces(*v)) return static_cast<int>(ListRows::count(*v));
    return static_cast<int>(presentChildren().size());
}

int AccessibleView::indexOfChild(const QAccessibleInterface* child) const {
    const ui::View* v = viewInTree();
    if (v == nullptr || child == nullptr) return -1;
    // Such a row is not among presentChildren(), so it is answered from its own index, and only
    // while it stands in for a missing cell under this very object.
    if (const auto* row = dynamic_cast<const RowOutOfSight*>(child))
        return row->parent() == this && row->standsIn() ? static_cast<int>(row->index()) : -1;
    const auto children = presentChildren();
    const auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end()) return -1;
    const auto* cell = dynamic_cast<const AccessibleView*>(child);
    // The position among the present children is not the row number. With cells only for rows 5 to
    // 9, the cell of row 7 is found at position 2 but must answer 7, the index at which child()
    // returns it.
    if (ListRows::holdsPlaces(*v) && cell != nullptr && cell->view() != nullptr)
        return static_cast<int>(ListRows::indexOf(*v, *cell->view()).value_or(-1));
    return static_cast<int>(found - children.begin());
}

QString AccessibleView::text(QAccessible::Text t) const {
    const ui::View* v = view();
    if (v == nullptr) return {};
    switch (t) {
        case QAccessible::Name:
            return qt(ViewRoles::name(*v));
        case QAccessible::Value:
            return value();
        case QAccessible::Description:
            return qt(ViewRoles::description(*v));
        default:
            return {};
    }
}

// Only the value of a text input can be set this way; a request for any other text or view is
// ignored.
void AccessibleView::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value && isTextInput()) typeWholeText(text);
}

// The whole frame, not cut to the part that shows; state() tells through offscreen when nothing of
// it can be seen.
QRect AccessibleView::rect() const {
    const ui::View* v = view();
    QWindow* host = window();
    if (v == nullptr || host == nullptr) return {};
    return ScreenPixels::ofPointRect(*host, ViewGeometry::frameInWindow(*v));
}

QAccessible::Role AccessibleView::rowRole(const ui::View& list) {
    return roleOf(ListRows::rowKind(list));
}

// A reader keeps the role it first hears of an object, and asks it of an object it is told is gone (its
// screen pushed away, a pop-up over it, its cell put by for reuse): out of the tree an object answers the
// role it had in it, so that a row of a list is counted as one when it comes back.
QAccessible::Role AccessibleView::role() const {
    const ui::View* v = view();
    const bool inTree = v != nullptr && ViewTree::isObject(*v);
    // This comes before the null check so that the remembered role outlives the view itself.
    // NoRole is left for an object whose view went before its role was ever asked in the tree.
    if (!inTree && roleInTree_) return *roleInTree_;
    if (v == nullptr) return QAccessible::NoRole;
    // The rows of a list are told alike, whether the list is an object of the tree now or not.
    const ui::View* list = ListRows::listOf(*v);
    const QAccessible::Role now = list != nullptr ? rowRole(*list) : roleOf(ViewRoles::kind(*v));
    // Remembered only while in the tree: a role worked out elsewhere must not replace the one a
    // reader was told.
    if (inTree) roleInTree_ = now;
    return now;
}

QAccessible::State AccessibleView::state() const {
    QAccessible::State s;
    const ui::View* v = view();
    // The early return leaves all other flags unset, so an object that had the focus or was
    // selected no longer says so once it is out of the tree.
    if (v == nullptr || !ViewTree::isObject(*v)) {
        s.invalid = true;
        s.invisible = true;
        return s;
    }
    const AccessKind kind = ViewRoles::kind(*v);
    s.disabled = !ViewRoles::looksEnabled(*v);
    s.selectable = kind == AccessKind::Cell || kind == AccessKind::Tab || kind == AccessKind::RadioButton;
    s.selected = ViewRoles::isSelected(*v);
    s.checkable = ViewRoles::isCheckable(*v);
    s.checked = ViewRoles::isChecked(*v);
    s.focusable = isTextInput() || FocusChain::takesFocus(*v);
    // Compared with the reader's focus as KeyFocus gives it, which need not be a first responder:
    // buttons and cells can have it as well.
    s.focused = KeyFocus::readFocus() == v;
    s.editable = isTextInput();
    s.multiLine = kind == AccessKind::TextArea;
    s.passwordEdit = ViewRoles::isSecret(*v);
    s.modal = kind == AccessKind::Alert || kind == AccessKind::Sheet;
    // Off the screen: outside the window, clipped away, or under a bar or a pop-up in front of it.
    s.offscreen = ViewGeometry::visibleRect(*v).isEmpty() || ViewGeometry::coveringView(*v) != nullptr;
    return s;
}

// Each cast to the exact interface is needed: the result is a void pointer, and with several base
// classes the address of one base differs from that of another. Since role() is remembered, an
// object out of the tree can still offer its text and value interfaces, whose methods therefore
// handle a missing view.
void* AccessibleView::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::TextInterface:
            return isTextInput() || role() == QAccessible::StaticText || role() == QAccessible::Heading ||
                           role() == QAccessible::SpinBox
                       ? static_cast<QAccessibleTextInterface*>(this)
                       : nullptr;
        case QAccessible::ValueInterface:
            return role() == QAccessible::SpinBox ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
        case QAccessible::EditableTextInterface:
            return isTextInput() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
        default:
            return nullptr;
    }
}

QStringList AccessibleView::actionNames() const {
    const ui::View* v = view();
    QStringList names;
    if (v == nullptr) return names;
    if (ViewRoles::isPressable(*v)) names << pressAction();
    if (isTextInput()) names << setFocusAction();
    // A text input may itself be a scroll view; it is left without the scroll actions.
    if (dynamic_cast<const ui::ScrollView*>(v) != nullptr && !isTextInput()) {
        names << scrollUpAction() << scrollDownAction() << scrollLeftAction() << scrollRightAction();
    }
    if (insideScrollView(*v)) names << showOnScreenAction();
    return names;
}

void AccessibleView::doAction(const QString& actionName) {
    ui::View* v = view();
    // The list is built anew for each request, so an action that was offered earlier but no longer
    // applies does nothing.
    if (v == nullptr || !actionNames().contains(actionName)) return;
    if (actionName == pressAction()) {
        ViewActions::press(*v);
    } else if (actionName == setFocusAction()) {
        ViewActions::focus(*v);
    } else if (actionName == showOnScreenAction()) {
        ViewActions::showOnScreen(*v);
    } else if (actionName == scrollUpAction()) {
        ViewActions::scroll(*v, ViewActions::Direction::Up);
    } else if (actionName == scrollDownAction()) {
        ViewActions::scroll(*v, ViewActions::Direction::Down);
    } else if (actionName == scrollLeftAction()) {
        ViewActions::scroll(*v, ViewActions::Direction::Left);
    } else if (actionName == scrollRightAction()) {
        ViewActions::scroll(*v, ViewActions::Direction::Right);
    }
    // Reached whether or not the action succeeded. The view may be gone after the action, so
    // nothing below it may use `v`.
    RealTimeLoop::shared().settle();
}

QStringList AccessibleView::keyBindingsForAction(const QString&) const {
    return {};
}

// Decided by the kind ViewRoles gives, not by the class, and also for a view that is out of the
// tree.
bool AccessibleView::isTextInput() const {
    const ui::View* v = view();
    if (v == nullptr) return false;
    const AccessKind kind = ViewRoles::kind(*v);
    return kind == AccessKind::TextField || kind == AccessKind::TextArea;
}

QString AccessibleView::value() const {
    const ui::View* v = view();
    return v == nullptr ? QString() : qt(ViewRoles::value(*v));
}

// The one way text is changed: deleteText(), insertText() and replaceText() build the full new
// text and pass it here. ViewActions::setText() focuses the input, selects everything and types,
// so the program sees it as keyboard input.
void AccessibleView::typeWholeText(const QString& text) {
    if (ui::View* v = view()) {
        ViewActions::setText(*v, text.toStdString());
        RealTimeLoop::shared().settle();
    }
}

int AccessibleView::cursorPosition() const {
    const auto* input = dynamic_cast<const ui::TextInput*>(view());
    // With a selection this is its start. Offsets count UTF-16 units, as QString does, so they fit
    // the text a reader gets from value().
    return input == nullptr ? 0 : static_cast<int>(input->selectedRange().location);
}

void AccessibleView::setCursorPosition(int position) {
    if (auto* input = dynamic_cast<ui::TextInput*>(view())) {
        // A length of 0 makes it a bare caret and drops any selection; a negative position becomes
        // 0.
        input->setSelectedRange({static_cast<std::size_t>(std::max(0, position)), 0});
    }
}

// Inputs and adjustable views are read by what they hold, labels and headings by their name, which
// is their text.
QString AccessibleView::shownText() const {
    return isTextInput() || role() == QAccessible::SpinBox ? value() : text(QAccessible::Name);
}

QVariant AccessibleView::currentValue() const {
    const ui::View* v = view();
    return v == nullptr ? QVariant() : QVariant(ui::accessibilityRange(*v).value);
}

void AccessibleView::setCurrentValue(const QVariant& value) {
    // A value that cannot be turned into a number is dropped without touching the view.
    if (ui::View* v = view(); v != nullptr && value.canConvert<double>()) {
        Adjusting::setTo(*v, value.toDouble());
        RealTimeLoop::shared().settle();
    }
}

QVariant AccessibleView::maximumValue() const {
    const ui::View* v = view();
    return v == nullptr ? QVariant() : QVariant(ui::accessibilityRange(*v).maximum);
}

QVariant AccessibleView::minimumValue() const {
    const ui::View* v = view();
    return v == nullptr ? QVariant() : QVariant(ui::accessibilityRange(*v).minimum);
}

QVariant AccessibleView::minimumStepSize() const {
    return QVariant(1.0);
}

QRect AccessibleView::characterRect(int offset) const {
    // Only the end of a label's text is known: where its last character ends when the whole text is laid out
    // in the label's lines (beyond the label's frame when the text does not fit).
    const ui::View* v = view();
    QWindow* host = window();
    if (v == nullptr || host == nullptr || isTextInput() || offset != characterCount() - 1) return {};
    const ui::Rect full = ViewGeometry::fullTextRect(*v);
    // A one-point square just inside the bottom right corner of the text: for a text ending at
    // 120.4 by 40 it starts at 119 by 39 and ends at 120 by 40.
    return ScreenPixels::ofPointRect(
        *host, ui::Rect(std::round(full.maxX()) - 1, std::round(full.maxY()) - 1, 1, 1));
}

// The offsets are ignored: the view as a whole is brought into sight.
void AccessibleView::scrollToSubstring(int, int) {
    if (ui::View* v = view()) ViewActions::showOnScreen(*v);
}

void AccessibleView::deleteText(int startOffset, int endOffset) {
    const QString all = value();
    // The end offset is exclusive: deleting 1 to 3 from "hello" joins "h" and "lo" into "hlo".
    typeWholeText(all.left(startOffset) + all.mid(endOffset));
}

void AccessibleView::insertText(int offset, const QString& text) {
    const QString all = value();
    typeWholeText(all.left(offset) + text + all.mid(offset));
}

void AccessibleView::replaceText(int startOffset, int endOffset, const QString& text) {
    const QString all = value();
    // An end before the start counts as an empty range, so the text is inserted at the start.
    // Without the max, replacing 4 to 2 in "abcdef" would join "abcd" and "cdef" and repeat "cd".
    typeWholeText(all.left(startOffset) + text + all.mid(std::max(startOffset, endOffset)));
}

}  // namespace host
