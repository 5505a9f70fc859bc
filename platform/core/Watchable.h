#pragma once

#include <memory>

namespace core {

// A base for objects that others point at with a plain pointer without owning them (a list's delegate, a
// field's delegate): a WatchedPointer to it reads as null once the object is being destroyed, so the one
// pointing need not be told, and the object need not clear the pointers to it by hand.
class Watchable {
  public:
    Watchable() = default;
    // A copy is another object, with a life of its own.
    Watchable(const Watchable&) : Watchable() {}
    Watchable& operator=(const Watchable&) { return *this; }
    virtual ~Watchable() = default;

    // Expires when this object's destruction reaches this base.
    std::weak_ptr<const void> watch() const { return alive_; }

  private:
    std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

}  // namespace core
