/*
 * Keeps one registered accessibility object for each pair of view and engine id asked for, in a
 * table shared by the whole process. interfaceFor looks the pair up and makes the object on the
 * first request; rootOf goes through it with the root's id. dropGone marks what the content no
 * longer reports and clears the oldest of those past the limit, and dropAll empties the table.
 */
#include "platform/host/reader/EmbeddedObjects.h"

#include <QAccessible>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/host/reader/EmbeddedObject.h"
#include "platform/ui/detail/EmbeddedContent.h"
#include "platform/ui/views/View.h"

namespace host {

namespace {

// How many objects the engine no longer reports keep answering.
constexpr std::size_t kGoneKept = 4096;

struct Key {
    const ui::View* view = nullptr;
    std::uint32_t id = 0;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const {
        return std::hash<const ui::View*>()(key.view) ^ (std::hash<std::uint32_t>()(key.id) << 1);
    }
};

// The weak pointer tells whether the view at the key's address is still the one the entry was made
// for, which the key alone cannot.
struct Entry {
    std::weak_ptr<ui::View> view;
    QAccessible::Id id = 0;
    bool gone = false;
};

struct Objects {
    std::unordered_map<Key, Entry, KeyHash> entries;
    // The objects found gone, oldest first.
    std::deque<Key> gone;
};

Objects& objects() {
    static Objects state;
    return state;
}

// Qt's cache owns the registered object, so it is deleted by its id; the iterator is invalid
// afterwards.
void drop(std::unordered_map<Key, Entry, KeyHash>::iterator entry) {
    QAccessible::deleteAccessibleInterface(entry->second.id);
    objects().entries.erase(entry);
}

}  // namespace

const ui::detail::EmbedsContent* EmbeddedObjects::contentOf(const ui::View& view) {
    return dynamic_cast<const ui::detail::EmbedsContent*>(&view);
}

QAccessibleInterface* EmbeddedObjects::rootOf(const ui::View& view) {
    const ui::detail::EmbedsContent* content = contentOf(view);
    const ui::detail::EmbeddedObject* root = content != nullptr ? content->embeddedContent().root() : nullptr;
    return root != nullptr ? interfaceFor(view, root->id) : nullptr;
}

QAccessibleInterface* EmbeddedObjects::interfaceFor(const ui::View& view, std::uint32_t id) {
    auto& entries = objects().entries;
    const Key key{&view, id};
    if (const auto found = entries.find(key); found != entries.end()) {
        if (found->second.view.lock().get() == &view)
            return QAccessible::accessibleInterface(found->second.id);
        // The address of a view that is gone, now another view's.
        drop(found);
    }
    const std::weak_ptr<ui::View> weak = const_cast<ui::View&>(view).weak_from_this();
    auto* fresh = new EmbeddedObject(weak, id);
    entries[key] = Entry{weak, QAccessible::registerAccessibleInterface(fresh)};
    return fresh;
}

void EmbeddedObjects::dropGone() {
    auto& state = objects();
    for (auto it = state.entries.begin(); it != state.entries.end();) {
        const std::shared_ptr<ui::View> view = it->second.view.lock();
        if (view == nullptr) {
            QAccessible::deleteAccessibleInterface(it->second.id);
            // Erased here rather than through drop(), as the walk needs the iterator that follows.
            it = state.entries.erase(it);
            continue;
        }
        const ui::detail::EmbedsContent* content = contentOf(*view);
        const bool reported = content != nullptr && content->embeddedContent().find(it->first.id) != nullptr;
        // Queued only when a report first lacks it, so an object that stays gone is not queued
        // again at each call.
        if (!reported && !it->second.gone) state.gone.push_back(it->first);
        it->second.gone = !reported;
        ++it;
    }
    // A queued object may have been reported again, or erased with its view: then only its key
    // leaves the queue. With 4098 keys queued, the two oldest are taken.
    while (state.gone.size() > kGoneKept) {
        const auto found = state.entries.find(state.gone.front());
        state.gone.pop_front();
        if (found != state.entries.end() && found->second.gone) drop(found);
    }
}

void EmbeddedObjects::dropAll() {
    for (const auto& [key, entry] : objects().entries) QAccessible::deleteAccessibleInterface(entry.id);
    objects() = Objects();
}

}  // namespace host
