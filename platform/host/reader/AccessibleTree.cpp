#include "platform/host/reader/AccessibleTree.h"

#include <QAccessible>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/host/reader/AccessibleView.h"
#include "platform/host/reader/AccessibleWindow.h"
#include "platform/host/reader/Announcement.h"
#include "platform/host/reader/ChildObjects.h"
#include "platform/host/reader/EmbeddedObjects.h"
#include "platform/host/reader/RowOutOfSight.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

struct Entry {
    std::weak_ptr<ui::View> view;
    QAccessible::Id id = 0;
};

// The objects made for rows of one list that had no cell when a reader asked for them, by the rows' places.
struct RowsOutOfSight {
    std::weak_ptr<ui::View> list;
    std::unordered_map<std::int64_t, QAccessible::Id> ids;
};

// What the bridge was last told of one object.
struct Seen {
    QString name;
    QAccessible::State state;
    QAccessible::Id parent = 0;
    // Where a document's caret stands (-1 for what is no document).
    int caret = -1;
    // What an object with a value in a range (an adjustable view) reads as its value; empty for others.
    QString value;
};

// How many objects of views that are gone still answer: a screen reader that asks about one it was told is
// gone (its last focus, say) gets an answer, not an error. A few screens' worth.
constexpr std::size_t kGoneKept = 4096;

// How many things said still answer: a reader far behind asks for the text of each when it gets to it.
constexpr std::size_t kSaidKept = 64;

struct TreeState {
    QWindow* hostWindow = nullptr;
    ui::Window* window = nullptr;
    std::unordered_map<const ui::View*, Entry> entries;
    std::unordered_map<const ui::View*, RowsOutOfSight> rowsOutOfSight;
    std::unordered_map<QAccessible::Id, Seen> seen;
    // The role each object of a view was told with at the last look, kept while it is out of the tree too
    // (under a screen pushed over it): an object whose role differs at a later look is made anew
    // (renewMoved), as a reader keeps the role it was told. The object's own memory (AccessibleView::role)
    // is another: the role it last answered in the tree, asked before any look as well.
    std::unordered_map<QAccessible::Id, QAccessible::Role> roles;
    // The objects of views that are gone, oldest first.
    std::deque<QAccessible::Id> gone;
    // What was said to a reader (Announcement), oldest first.
    std::deque<QAccessible::Id> said;
    // The window became the desktop's active one since the last look: the focus is told again.
    bool activated = false;
};

TreeState& tree() {
    static TreeState state;
    return state;
}

QAccessibleInterface* windowFactory(const QString&, QObject* object) {
    if (object != nullptr && object == tree().hostWindow) return new AccessibleWindow(tree().hostWindow);
    return nullptr;
}

void keepGone(QAccessible::Id id) {
    tree().gone.push_back(id);
    if (tree().gone.size() > kGoneKept) {
        QAccessible::deleteAccessibleInterface(tree().gone.front());
        tree().gone.pop_front();
    }
}

// The objects of views that are gone answer on as objects out of the tree (AccessibleView): their ids stay
// valid. Each was told gone while it was still seen (follow).
void retireGoneViews() {
    EmbeddedObjects::dropGone();
    for (auto it = tree().rowsOutOfSight.begin(); it != tree().rowsOutOfSight.end();) {
        if (it->second.list.expired()) {
            for (const auto& [index, id] : it->second.ids) keepGone(id);
            it = tree().rowsOutOfSight.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = tree().entries.begin(); it != tree().entries.end();) {
        if (it->second.view.expired()) {
            tree().roles.erase(it->second.id);
            keepGone(it->second.id);
            it = tree().entries.erase(it);
        } else {
            ++it;
        }
    }
}

// `text` read out as a notice that shows with it (Announcement); nothing for an empty text.
void say(const QString& text, const std::function<void(QAccessibleEvent&)>& tell) {
    if (text.isEmpty()) return;
    auto* said = new Announcement(text);
    tree().said.push_back(QAccessible::registerAccessibleInterface(said));
    QAccessibleEvent shown(said, QAccessible::ObjectShow);
    tell(shown);
    if (tree().said.size() > kSaidKept) {
        QAccessible::deleteAccessibleInterface(tree().said.front());
        tree().said.pop_front();
    }
}

// A notice (a HUD, the banner over the status bar) is read out as it shows, and again with each new text.
void sayNotice(QAccessibleInterface* node, const QString& name,
               const std::function<void(QAccessibleEvent&)>& tell) {
    if (node->role() == QAccessible::Notification) say(name, tell);
}

struct Found {
    QAccessibleInterface* node;
    QAccessible::Id parent;
};

// The views of objects found in another object than the one they were seen in (a screen's content that
// became a form around them), or that are now of another role (a field that became a button once what it
// opens was chosen), get new objects, and so does all they hold: a reader keeps each object's parent and
// role as it was told them and hears of no change, so that it would not find what the object entered (the
// form's name, said as the focus comes inside) nor what it now is. The old objects are told gone, the new
// ones come. False when none changed.
bool renewMoved(const std::vector<Found>& found) {
    std::vector<const ui::View*> moved;
    for (const auto& [node, parent] : found) {
        const auto before = tree().seen.find(QAccessible::uniqueId(node));
        const auto* object = dynamic_cast<const AccessibleView*>(node);
        const auto told = tree().roles.find(QAccessible::uniqueId(node));
        const bool elsewhere = before != tree().seen.end() && before->second.parent != parent;
        const bool changed = told != tree().roles.end() && told->second != node->role();
        if ((elsewhere || changed) && object != nullptr && object->view() != nullptr)
            moved.push_back(object->view());
    }
    if (moved.empty()) return false;
    const auto inMoved = [&moved](const ui::View& view) {
        return std::any_of(moved.begin(), moved.end(),
                           [&view](const ui::View* m) { return &view == m || view.isDescendantOf(m); });
    };
    for (auto it = tree().entries.begin(); it != tree().entries.end();) {
        const auto view = it->second.view.lock();
        if (view && inMoved(*view)) {
            if (auto* object = dynamic_cast<AccessibleView*>(QAccessible::accessibleInterface(it->second.id)))
                object->retire();
            tree().roles.erase(it->second.id);
            keepGone(it->second.id);
            it = tree().entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = tree().rowsOutOfSight.begin(); it != tree().rowsOutOfSight.end();) {
        const auto list = it->second.list.lock();
        if (list && inMoved(*list)) {
            for (const auto& [index, id] : it->second.ids) keepGone(id);
            it = tree().rowsOutOfSight.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

void collect(QAccessibleInterface* node, std::vector<Found>& out) {
    const QAccessible::Id id = QAccessible::uniqueId(node);
    for (QAccessibleInterface* c : ChildObjects::present(*node)) {
        out.push_back({c, id});
        collect(c, out);
    }
}

// A document read by the caret (a web page's): where its caret stands, -1 for any other object.
int caretOf(QAccessibleInterface* node) {
    const QAccessible::Role role = node->role();
    if (role != QAccessible::Document && role != QAccessible::WebDocument) return -1;
    const QAccessibleTextInterface* text = node->textInterface();
    return text != nullptr ? text->cursorPosition() : -1;
}

// The value an object in a range reads (an adjustable view's): empty for any other object.
QString rangeValueOf(QAccessibleInterface* node) {
    return node->valueInterface() != nullptr ? node->text(QAccessible::Value) : QString();
}

bool differs(const QAccessible::State& a, const QAccessible::State& b) {
    return a.disabled != b.disabled || a.selected != b.selected || a.focused != b.focused ||
           a.checked != b.checked || a.invisible != b.invisible || a.offscreen != b.offscreen;
}

QAccessible::State changes(const QAccessible::State& a, const QAccessible::State& b) {
    QAccessible::State s;
    s.disabled = a.disabled != b.disabled;
    s.selected = a.selected != b.selected;
    s.focused = a.focused != b.focused;
    s.checked = a.checked != b.checked;
    s.invisible = a.invisible != b.invisible;
    s.offscreen = a.offscreen != b.offscreen;
    return s;
}

}  // namespace

void AccessibleTree::install(QWindow& hostWindow, ui::Window& window) {
    tree().hostWindow = &hostWindow;
    tree().window = &window;
    QAccessible::installFactory(&windowFactory);
}

void AccessibleTree::uninstall() {
    QAccessible::removeFactory(&windowFactory);
    for (const auto& [view, entry] : tree().entries) QAccessible::deleteAccessibleInterface(entry.id);
    for (const auto& [list, rows] : tree().rowsOutOfSight) {
        for (const auto& [index, id] : rows.ids) QAccessible::deleteAccessibleInterface(id);
    }
    EmbeddedObjects::dropAll();
    for (const QAccessible::Id id : tree().gone) QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : tree().said) QAccessible::deleteAccessibleInterface(id);
    tree() = TreeState();
}

QWindow* AccessibleTree::hostWindow() {
    return tree().hostWindow;
}

ui::Window* AccessibleTree::window() {
    return tree().window;
}

QAccessibleInterface* AccessibleTree::interfaceFor(const ui::View* view) {
    if (view == nullptr) {
        return tree().hostWindow == nullptr ? nullptr
                                            : QAccessible::queryAccessibleInterface(tree().hostWindow);
    }
    auto& entries = tree().entries;
    if (const auto found = entries.find(view); found != entries.end()) {
        if (found->second.view.lock().get() == view)
            return QAccessible::accessibleInterface(found->second.id);
        // The address of a view that is gone, now another view's: the old object answers on as one out of
        // the tree, and is told gone with the next frame if it was seen.
        keepGone(found->second.id);
        entries.erase(found);
    }
    const std::weak_ptr<ui::View> weak = const_cast<ui::View*>(view)->weak_from_this();
    auto* fresh = new AccessibleView(weak);
    entries[view] = Entry{weak, QAccessible::registerAccessibleInterface(fresh)};
    return fresh;
}

QAccessibleInterface* AccessibleTree::interfaceForRowOutOfSight(const ui::View& list, std::int64_t index) {
    auto& rows = tree().rowsOutOfSight[&list];
    if (rows.list.lock().get() != &list) {
        // The address of a list that is gone, now another list's: the old rows answer on out of the tree.
        for (const auto& [row, id] : rows.ids) keepGone(id);
        rows = RowsOutOfSight{const_cast<ui::View&>(list).weak_from_this(), {}};
    }
    if (const auto found = rows.ids.find(index); found != rows.ids.end())
        return QAccessible::accessibleInterface(found->second);
    auto* fresh = new RowOutOfSight(rows.list, index);
    rows.ids[index] = QAccessible::registerAccessibleInterface(fresh);
    return fresh;
}

QAccessibleInterface* AccessibleTree::lastParentOf(QAccessibleInterface* object) {
    const auto found = tree().seen.find(QAccessible::uniqueId(object));
    QAccessibleInterface* parent =
        found == tree().seen.end() ? nullptr : QAccessible::accessibleInterface(found->second.parent);
    return parent != nullptr ? parent : interfaceFor(nullptr);
}

void AccessibleTree::follow() {
    if (!QAccessible::isActive()) {
        tree().activated = false;
        ui::detail::takeAnnouncements();
        retireGoneViews();
        return;
    }
    follow([](QAccessibleEvent& event) { QAccessible::updateAccessibility(&event); });
}

void AccessibleTree::windowActivated() {
    tree().activated = true;
}

void AccessibleTree::follow(const std::function<void(QAccessibleEvent&)>& tell) {
    if (tree().hostWindow == nullptr) {
        ui::detail::takeAnnouncements();
        retireGoneViews();
        return;
    }
    QAccessibleInterface* root = interfaceFor(nullptr);
    if (root == nullptr) return;
    std::vector<Found> now;
    collect(root, now);
    if (renewMoved(now)) {
        now.clear();
        collect(root, now);
    }
    std::unordered_set<QAccessible::Id> present;
    for (const auto& [node, parent] : now) {
        const QAccessible::Id id = QAccessible::uniqueId(node);
        present.insert(id);
        Seen current{node->text(QAccessible::Name), node->state(), parent, caretOf(node), rangeValueOf(node)};
        tree().roles[id] = node->role();
        const auto before = tree().seen.find(id);
        if (before == tree().seen.end()) {
            QAccessibleEvent created(node, QAccessible::ObjectCreated);
            tell(created);
            if (node->role() == QAccessible::AlertMessage) {
                QAccessibleEvent alert(node, QAccessible::Alert);
                tell(alert);
            }
            sayNotice(node, current.name, tell);
        } else {
            if (before->second.name != current.name) {
                QAccessibleEvent renamed(node, QAccessible::NameChanged);
                tell(renamed);
                sayNotice(node, current.name, tell);
            }
            if (differs(before->second.state, current.state)) {
                QAccessibleStateChangeEvent changed(node, changes(before->second.state, current.state));
                tell(changed);
            }
        }
        if (current.state.focused &&
            (tree().activated || before == tree().seen.end() || !before->second.state.focused)) {
            QAccessibleEvent focus(node, QAccessible::Focus);
            tell(focus);
        }
        if (before != tree().seen.end() && current.value != before->second.value) {
            QAccessibleValueChangeEvent changed(node, node->valueInterface()->currentValue());
            tell(changed);
        }
        if (before != tree().seen.end() && current.caret != before->second.caret && current.caret >= 0) {
            QAccessibleTextCursorEvent moved(node, current.caret);
            tell(moved);
        }
        tree().seen[id] = current;
    }
    tree().activated = false;
    // What left the tree (its view gone, hidden, or under a pop-up) is told gone while its object still
    // answers, so that no reader keeps it.
    for (auto it = tree().seen.begin(); it != tree().seen.end();) {
        if (present.count(it->first) == 0) {
            if (QAccessibleInterface* gone = QAccessible::accessibleInterface(it->first)) {
                QAccessibleEvent destroyed(gone, QAccessible::ObjectDestroyed);
                tell(destroyed);
            }
            it = tree().seen.erase(it);
        } else {
            ++it;
        }
    }
    // What the program said meanwhile is read out, in turn.
    for (const std::string& text : ui::detail::takeAnnouncements()) say(QString::fromStdString(text), tell);
    retireGoneViews();
}

}  // namespace host
