#include "platform/host/reader/EmbeddedObject.h"

#include <QWindow>
#include <algorithm>
#include <bit>

#include "platform/host/loop/RealTimeLoop.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reader/ChildObjects.h"
#include "platform/host/reader/EmbeddedObjects.h"
#include "platform/host/reader/ScreenPixels.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/detail/EmbeddedContent.h"
#include "platform/ui/detail/EmbeddedText.h"
#include "platform/ui/views/View.h"

namespace host {

namespace {

// The engine's states, bit for bit.
QAccessible::State statesOf(const ui::detail::EmbeddedObject& object) {
    static_assert(sizeof(QAccessible::State) == sizeof object.states, "the states come as one number");
    return std::bit_cast<QAccessible::State>(object.states);
}

// Where the object lies in the window, in points. The content's root is what the view shows: until its maker
// has laid it out (an engine reports a page it has not laid out yet with no size) it lies where the view is.
// The desktop's bridge offers an object a place on the screen only when it has one as it is first asked, and
// a screen reader keeps that first answer: a page first seen with no size would have no place for good.
ui::Rect inWindow(const ui::View& host, const ui::detail::EmbeddedObject& object) {
    const ui::Rect frame = ViewGeometry::frameInWindow(host);
    if (object.parent == ui::detail::EmbeddedObject::kNoParent && object.rect.isEmpty()) return frame;
    return object.rect.offsetBy(frame.x(), frame.y());
}

}  // namespace

EmbeddedObject::EmbeddedObject(std::weak_ptr<ui::View> host, std::uint32_t id)
    : host_(std::move(host)), id_(id) {}

ui::View* EmbeddedObject::host() const {
    return host_.lock().get();
}

const ui::detail::EmbeddedObject* EmbeddedObject::reported() const {
    const ui::View* view = host();
    const ui::detail::EmbedsContent* content = view != nullptr ? EmbeddedObjects::contentOf(*view) : nullptr;
    return content != nullptr ? content->embeddedContent().find(id_) : nullptr;
}

QWindow* EmbeddedObject::window() const {
    return AccessibleTree::hostWindow();
}

QAccessibleInterface* EmbeddedObject::focusChild() const {
    return ChildObjects::focused(*this);
}

QAccessibleInterface* EmbeddedObject::childAt(int x, int y) const {
    return ChildObjects::at(*this, x, y);
}

QAccessibleInterface* EmbeddedObject::parent() const {
    const ui::View* view = host();
    const ui::detail::EmbeddedObject* object = reported();
    if (view == nullptr) return AccessibleTree::interfaceFor(nullptr);
    if (object == nullptr || object->parent == ui::detail::EmbeddedObject::kNoParent)
        return AccessibleTree::interfaceFor(view);
    const auto& content = EmbeddedObjects::contentOf(*view)->embeddedContent();
    return EmbeddedObjects::interfaceFor(*view, content.at(object->parent).id);
}

QAccessibleInterface* EmbeddedObject::child(int index) const {
    const ui::View* view = host();
    const ui::detail::EmbeddedObject* object = reported();
    if (object == nullptr || index < 0 || index >= static_cast<int>(object->children.size())) return nullptr;
    const auto& content = EmbeddedObjects::contentOf(*view)->embeddedContent();
    return EmbeddedObjects::interfaceFor(*view, content.at(object->children[index]).id);
}

int EmbeddedObject::childCount() const {
    const ui::detail::EmbeddedObject* object = reported();
    return object == nullptr ? 0 : static_cast<int>(object->children.size());
}

int EmbeddedObject::indexOfChild(const QAccessibleInterface* child) const {
    const auto* other = dynamic_cast<const EmbeddedObject*>(child);
    const ui::View* view = host();
    const ui::detail::EmbeddedObject* object = reported();
    if (other == nullptr || object == nullptr || other->host() != view) return -1;
    const auto& content = EmbeddedObjects::contentOf(*view)->embeddedContent();
    for (std::size_t i = 0; i < object->children.size(); ++i) {
        if (content.at(object->children[i]).id == other->id()) return static_cast<int>(i);
    }
    return -1;
}

QString EmbeddedObject::text(QAccessible::Text t) const {
    const ui::detail::EmbeddedObject* object = reported();
    if (object == nullptr) return {};
    switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(object->name);
        case QAccessible::Value:
            return QString::fromStdString(object->value);
        case QAccessible::Description:
            return QString::fromStdString(object->description);
        default:
            return {};
    }
}

QRect EmbeddedObject::rect() const {
    const ui::View* view = host();
    const ui::detail::EmbeddedObject* object = reported();
    QWindow* window = this->window();
    if (view == nullptr || object == nullptr || window == nullptr) return {};
    return ScreenPixels::ofPointRect(*window, inWindow(*view, *object));
}

QAccessible::Role EmbeddedObject::role() const {
    const ui::detail::EmbeddedObject* object = reported();
    return object == nullptr ? QAccessible::NoRole : static_cast<QAccessible::Role>(object->role);
}

QAccessible::State EmbeddedObject::state() const {
    const ui::View* view = host();
    const ui::detail::EmbeddedObject* object = reported();
    if (view == nullptr || object == nullptr || !ViewTree::isObject(*view)) {
        QAccessible::State gone;
        gone.invalid = true;
        gone.invisible = true;
        return gone;
    }
    QAccessible::State s = statesOf(*object);
    // The engine's focus is the reader's only while the page has the keyboard.
    s.focused = s.focused && view->isFirstResponder();
    // Off the screen: outside the part of the page the web view shows, or under a bar or a pop-up.
    s.offscreen = s.offscreen || !ViewGeometry::visibleRect(*view).intersects(inWindow(*view, *object)) ||
                  ViewGeometry::coveringView(*view) != nullptr;
    return s;
}

void* EmbeddedObject::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::TextInterface: {
            const ui::detail::EmbeddedObject* object = reported();
            return object != nullptr && object->parent == ui::detail::EmbeddedObject::kNoParent
                       ? static_cast<QAccessibleTextInterface*>(this)
                       : nullptr;
        }
        default:
            return nullptr;
    }
}

int EmbeddedObject::cursorPosition() const {
    const ui::detail::EmbeddedObject* object = reported();
    if (object == nullptr || object->parent != ui::detail::EmbeddedObject::kNoParent) return 0;
    const ui::detail::EmbedsContent& content = *EmbeddedObjects::contentOf(*host());
    const auto lines = ui::detail::EmbeddedText::lines(content.embeddedContent(), 0);
    const std::size_t caret = lines.empty() ? 0 : std::min(content.embeddedCaretLine(), lines.size() - 1);
    int offset = 0;
    // Offsets count the text's UTF-16 units, as the text a reader gets does; each line ends in a break.
    for (std::size_t i = 0; i < caret; ++i)
        offset += static_cast<int>(QString::fromStdString(lines[i].text).size()) + 1;
    return offset;
}

QString EmbeddedObject::shownText() const {
    const ui::detail::EmbeddedObject* object = reported();
    if (object == nullptr) return {};
    const auto& content = EmbeddedObjects::contentOf(*host())->embeddedContent();
    return QString::fromStdString(
        ui::detail::EmbeddedText::of(content, static_cast<std::size_t>(object - &content.at(0))));
}

QStringList EmbeddedObject::actionNames() const {
    const ui::detail::EmbeddedObject* object = reported();
    QStringList names;
    if (object == nullptr) return names;
    for (const std::string& action : object->actions) names << QString::fromStdString(action);
    // What can take the focus can be pressed, as a finger would.
    if (names.contains(setFocusAction())) names.prepend(pressAction());
    return names;
}

void EmbeddedObject::doAction(const QString& actionName) {
    auto* content = dynamic_cast<ui::detail::EmbedsContent*>(host());
    if (content == nullptr || !actionNames().contains(actionName)) return;
    if (actionName == pressAction()) {
        content->pressEmbedded(id_);
    } else {
        content->actOnEmbedded(id_, actionName.toStdString());
    }
    RealTimeLoop::shared().settle();
}

}  // namespace host
