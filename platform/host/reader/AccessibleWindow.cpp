/*
 * Answers Qt's accessibility queries about the desktop window from the state of the moment: the
 * top views are gathered anew for each count, index or child asked for, and none are kept between
 * calls. AccessibleTree turns those views into objects, while ChildObjects finds the one at a
 * point. The window's own focused state rests on a search through the objects below it.
 */
#include "platform/host/reader/AccessibleWindow.h"

#include <QGuiApplication>
#include <QWindow>

#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reader/AccessibleView.h"
#include "platform/host/reader/ChildObjects.h"
#include "platform/host/reader/ScreenPixels.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

// Empty while there is no ui::Window, so the desktop window then has no children.
std::vector<ui::View*> topObjects() {
    const ui::Window* window = AccessibleTree::window();
    return window == nullptr ? std::vector<ui::View*>() : ViewTree::children(*window);
}

// The focused object under `node`, depth first.
QAccessibleInterface* focusedInside(QAccessibleInterface* node) {
    if (node == nullptr) return nullptr;
    // A node is asked before its children, so when both say they are focused the outer one is
    // returned.
    if (node->state().focused) return node;
    for (QAccessibleInterface* c : ChildObjects::present(*node)) {
        if (QAccessibleInterface* found = focusedInside(c)) return found;
    }
    return nullptr;
}

}  // namespace

AccessibleWindow::AccessibleWindow(QWindow* window) : QAccessibleObject(window) {}

QWindow* AccessibleWindow::window() const {
    return static_cast<QWindow*>(object());
}

QAccessibleInterface* AccessibleWindow::parent() const {
    return QAccessible::queryAccessibleInterface(qApp);
}

QAccessibleInterface* AccessibleWindow::child(int index) const {
    const auto children = topObjects();
    // The views may have changed since the caller counted them, so an index past the end gives
    // null.
    return index >= 0 && index < static_cast<int>(children.size())
               ? AccessibleTree::interfaceFor(children[index])
               : nullptr;
}

int AccessibleWindow::childCount() const {
    return static_cast<int>(topObjects().size());
}

int AccessibleWindow::indexOfChild(const QAccessibleInterface* child) const {
    const auto* view = dynamic_cast<const AccessibleView*>(child);
    if (view == nullptr) return -1;
    const auto children = topObjects();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Compares views, not objects, so no interface is asked for the siblings passed on the
        // way.
        if (children[i] == view->view()) return static_cast<int>(i);
    }
    return -1;
}

QAccessibleInterface* AccessibleWindow::childAt(int x, int y) const {
    return ChildObjects::at(*this, x, y);
}

QAccessibleInterface* AccessibleWindow::focusChild() const {
    // Starts at the children, not at this window: state() calls this method, so asking the
    // window's own state here would recurse without end.
    for (QAccessibleInterface* c : ChildObjects::present(*this)) {
        if (QAccessibleInterface* found = focusedInside(c)) return found;
    }
    return nullptr;
}

QString AccessibleWindow::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? window()->title() : QString();
}

QRect AccessibleWindow::rect() const {
    return ScreenPixels::ofWindowRect(*window(), {QPoint(0, 0), window()->size()});
}

QAccessible::Role AccessibleWindow::role() const {
    return QAccessible::Window;
}

QAccessible::State AccessibleWindow::state() const {
    QAccessible::State s;
    s.active = window()->isActive();
    // The window has the focus itself only while no object in it has: a reader that starts listening looks
    // for the focused object from the window down and reads what it finds first.
    s.focused = window()->isActive() && focusChild() == nullptr;
    s.invisible = !window()->isVisible();
    return s;
}

}  // namespace host
