#include "platform/webengine/ContentReader.h"

#include <QAccessible>
#include <QWidget>
#include <chrono>
#include <cstring>

namespace web::detail {

namespace {

// How long after a change the objects are read: the engine updates them a little after it draws.
constexpr auto kSettle = std::chrono::milliseconds(100);
// Reads that find nothing new are tried again at twice the wait, so many times: the engine's objects come
// from the page's own process and, on a busy machine, seconds after the page has drawn (12.7 s in all).
constexpr int kQuietReads = 7;

static_assert(sizeof(QAccessible::State) == sizeof(std::uint64_t), "the states go as one number");

std::uint64_t bits(const QAccessible::State& state) {
    std::uint64_t number = 0;
    std::memcpy(&number, &state, sizeof number);
    return number;
}

// The page's document: the first object of the engine's view.
QAccessibleInterface* documentOf(QWidget& view) {
    QAccessibleInterface* viewObject = QAccessible::queryAccessibleInterface(&view);
    return viewObject != nullptr && viewObject->childCount() > 0 ? viewObject->child(0) : nullptr;
}

}  // namespace

ContentReader::ContentReader(QWidget& view, std::function<ui::Rect(const QRect&)> toPoints,
                             std::function<void(ui::detail::EmbeddedContent)> report)
    : view_(view), toPoints_(std::move(toPoints)), report_(std::move(report)) {
    soon_.setSingleShot(true);
    soon_.setInterval(kSettle);
    QObject::connect(&soon_, &QTimer::timeout, this, [this] { read(); });
}

void ContentReader::start() {
    if (reading_) return;
    reading_ = true;
    // The engine builds its objects while the accessibility of the process is on.
    QAccessible::setActive(true);
    changed();
}

void ContentReader::changed() {
    if (!reading_) return;
    quietReads_ = 0;
    // A read already due soon is kept (a page that draws all the time would put it off for ever).
    if (soon_.isActive() && soon_.intervalAsDuration() == kSettle) return;
    soon_.setInterval(kSettle);
    soon_.start();
}

void ContentReader::readAgainLater() {
    if (++quietReads_ >= kQuietReads) return;
    soon_.setInterval(soon_.intervalAsDuration() * 2);
    soon_.start();
}

void ContentReader::read() {
    std::vector<ui::detail::EmbeddedObject> objects;
    std::vector<std::size_t> childCounts;
    // In tree order, each object followed by what it holds.
    std::vector<QAccessibleInterface*> toRead;
    if (QAccessibleInterface* document = documentOf(view_)) toRead.push_back(document);
    while (!toRead.empty()) {
        QAccessibleInterface* object = toRead.back();
        toRead.pop_back();
        ui::detail::EmbeddedObject read;
        read.id = QAccessible::uniqueId(object);
        read.role = object->role();
        read.states = bits(object->state());
        read.name = object->text(QAccessible::Name).toStdString();
        read.value = object->text(QAccessible::Value).toStdString();
        read.description = object->text(QAccessible::Description).toStdString();
        read.rect = toPoints_(object->rect());
        if (QAccessibleActionInterface* actions = object->actionInterface()) {
            for (const QString& action : actions->actionNames()) read.actions.push_back(action.toStdString());
        }
        std::vector<QAccessibleInterface*> inside;
        for (int i = 0; i < object->childCount(); ++i) {
            if (QAccessibleInterface* child = object->child(i)) inside.push_back(child);
        }
        childCounts.push_back(inside.size());
        objects.push_back(std::move(read));
        toRead.insert(toRead.end(), inside.rbegin(), inside.rend());
    }
    auto content = ui::detail::EmbeddedContent::fromTreeOrder(std::move(objects), childCounts);
    if (!content || content == last_) return readAgainLater();
    last_ = *content;
    report_(std::move(*content));
    // The engine may not be done with the change yet.
    changed();
}

bool ContentReader::holds(QAccessibleInterface* object) const {
    QAccessibleInterface* document = documentOf(view_);
    for (QAccessibleInterface* up = object; up != nullptr && document != nullptr; up = up->parent()) {
        if (up == document) return true;
    }
    return false;
}

void ContentReader::act(std::uint32_t id, const std::string& action) {
    QAccessibleInterface* object = QAccessible::accessibleInterface(id);
    if (object == nullptr || !holds(object)) return;
    QAccessibleActionInterface* actions = object->actionInterface();
    const QString name = QString::fromStdString(action);
    if (actions != nullptr && actions->actionNames().contains(name)) actions->doAction(name);
    changed();
}

}  // namespace web::detail
