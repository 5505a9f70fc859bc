#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace core {

// Keeps one notification observer registered; destroying (or resetting) the token removes the observer.
// Move-only. A token may outlive its centre.
class ObserverToken {
  public:
    ObserverToken() = default;
    explicit ObserverToken(std::function<void()> remover) : remover_(std::move(remover)) {}
    ObserverToken(ObserverToken&& other) noexcept : remover_(std::exchange(other.remover_, nullptr)) {}
    ObserverToken& operator=(ObserverToken&& other) noexcept {
        if (this != &other) {
            reset();
            remover_ = std::exchange(other.remover_, nullptr);
        }
        return *this;
    }
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken() { reset(); }

    // Removes the observer now; the token becomes empty.
    void reset() {
        if (auto remover = std::exchange(remover_, nullptr)) remover();
    }
    bool isActive() const { return static_cast<bool>(remover_); }

  private:
    std::function<void()> remover_;
};

}  // namespace core
