#pragma once

#include <iterator>
#include <memory>
#include <unordered_map>

// A value attached to an object owned by std::shared_ptr (a view or a screen) from outside its class, the way
// categories keep per-object state. The association holds the value strongly and the owner weakly: once the
// owner is gone its value is dropped, and a new object at the same address never sees the old value.
template <class Owner, class Value>
class ObjectAssociation {
  public:
    std::shared_ptr<Value> get(const Owner& owner) {
        const auto it = entries_.find(&owner);
        if (it == entries_.end()) return nullptr;
        if (it->second.owner.lock().get() != &owner) {
            entries_.erase(it);
            return nullptr;
        }
        return it->second.value;
    }

    void set(const Owner& owner, std::shared_ptr<Value> value) {
        prune();
        if (!value) {
            entries_.erase(&owner);
            return;
        }
        entries_[&owner] = Entry{owner.weak_from_this(), std::move(value)};
    }

    std::size_t size() {
        prune();
        return entries_.size();
    }

  private:
    struct Entry {
        std::weak_ptr<const Owner> owner;
        std::shared_ptr<Value> value;
    };

    void prune() {
        for (auto it = entries_.begin(); it != entries_.end();) {
            it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
        }
    }

    std::unordered_map<const Owner*, Entry> entries_;
};
