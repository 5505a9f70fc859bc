#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Notification.h"
#include "platform/core/ObserverToken.h"
#include "platform/core/RunLoop.h"

namespace core {

// Named notifications between parts of the application. Observers run on the thread that posts (the main
// thread in practice); postAsync delivers on the main loop's next turn instead.
class NotificationCenter {
  public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    explicit NotificationCenter(RunLoop& loop = RunLoop::main());
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Calls `handler` for every notification called `name` (every name when empty) posted by `object` (by
    // anyone when null), until the returned token goes away.
    [[nodiscard]] ObserverToken addObserver(const std::string& name, Handler handler,
                                            const void* object = nullptr);

    // Delivers now to the observers registered at this moment, in the order they were added. An observer
    // removed during the delivery is not called afterwards; one added during it waits for the next post.
    void post(const std::string& name, nlohmann::json userInfo = {}, const void* object = nullptr);
    // Delivers on the main loop's next turn. Safe from any thread.
    void postAsync(const std::string& name, nlohmann::json userInfo = {}, const void* object = nullptr);

    // How many observers are registered (for tests and leak checks).
    std::size_t observerCount() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
    RunLoop& loop_;
};

}  // namespace core
