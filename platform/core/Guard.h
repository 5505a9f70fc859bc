#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace core {

// Wraps `fn` so that it runs only while `owner` lives: a block handed to a request, timer, observer or
// delayed call that captured its screen (even as a plain `this`) does nothing once the screen is gone. While
// `fn` runs the owner is held, so `fn` may drop the owner's last other reference safely. When the owner is
// gone a block that returns a value returns that type's default.
//
//     client.request(..., core::guard(weak_from_this(), [this](const Answer& answer) { show(answer); }));
template <class Owner, class Fn>
auto guard(std::weak_ptr<Owner> owner, Fn fn) {
    return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) mutable {
        using Result = std::invoke_result_t<Fn&, decltype(args)...>;
        const std::shared_ptr<Owner> alive = owner.lock();
        if (!alive) return Result();
        return fn(std::forward<decltype(args)>(args)...);
    };
}

// The same for an owner held by a shared pointer now (the guard keeps only a weak reference).
template <class Owner, class Fn>
auto guard(const std::shared_ptr<Owner>& owner, Fn fn) {
    return guard(std::weak_ptr<Owner>(owner), std::move(fn));
}

}  // namespace core
