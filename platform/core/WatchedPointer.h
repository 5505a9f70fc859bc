#pragma once

#include <cstddef>
#include <memory>

namespace core {

// A plain pointer to a core::Watchable that reads as null once its object is being destroyed: the weak
// reference of a view to its delegate or data source.
template <class T>
class WatchedPointer {
  public:
    WatchedPointer() = default;
    WatchedPointer(std::nullptr_t) {}
    WatchedPointer(T* object)
        : object_(object), watch_(object ? object->watch() : std::weak_ptr<const void>()) {}

    // The object, or null when none was given or it is gone.
    T* get() const { return watch_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* object_ = nullptr;
    std::weak_ptr<const void> watch_;
};

}  // namespace core
