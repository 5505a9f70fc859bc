/*
 * Registers observers and delivers notifications to them. The observers live in a shared state
 * object, to which tokens and queued posts hold only weak references, so both may outlive the
 * centre. post() delivers on the calling thread, while postAsync() queues the same delivery on the
 * run loop. The mutex covers the observer map but is released while a handler runs.
 */
#include "platform/core/NotificationCenter.h"

#include <map>
#include <mutex>
#include <vector>

namespace core {

struct NotificationCenter::State {
    struct Observer {
        std::string name;
        const void* object;
        std::shared_ptr<Handler> handler;
    };
    std::mutex mutex;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Observer> observers;  // ordered by id, i.e. by the order of adding

    // Takes its own reference: an observer may destroy the centre during the post.
    static void deliver(std::shared_ptr<State> state, const Notification& note) {
        // Delivery has two steps: collect the matching ids, then look each one up again just
        // before its call. Handlers can therefore add, remove or post without a deadlock or a
        // broken iterator.
        std::vector<std::uint64_t> ids;
        {
            std::lock_guard lock(state->mutex);
            for (const auto& [id, observer] : state->observers) {
                if ((observer.name.empty() || observer.name == note.name) &&
                    (!observer.object || observer.object == note.object))
                    ids.push_back(id);
            }
        }
        for (const auto id : ids) {
            // This second reference keeps the function alive while it runs, even if it removes its
            // own observer.
            std::shared_ptr<Handler> handler;
            {
                std::lock_guard lock(state->mutex);
                const auto it = state->observers.find(id);
                if (it == state->observers.end()) continue;  // removed by an earlier observer of this post
                handler = it->second.handler;
            }
            (*handler)(note);
        }
    }
};

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter(RunLoop& loop) : state_(std::make_shared<State>()), loop_(loop) {}

NotificationCenter::~NotificationCenter() = default;

ObserverToken NotificationCenter::addObserver(const std::string& name, Handler handler, const void* object) {
    if (!handler) return {};
    std::uint64_t id = 0;
    {
        std::lock_guard lock(state_->mutex);
        // Ids only grow and are not reused, so an old token cannot remove a newer observer.
        id = state_->nextId++;
        state_->observers.emplace(
            id, State::Observer{name, object, std::make_shared<Handler>(std::move(handler))});
    }
    return ObserverToken([weak = std::weak_ptr<State>(state_), id] {
        if (auto state = weak.lock()) {
            std::shared_ptr<Handler> removed;  // released outside the lock: it may own other tokens
            // Must stay below `removed`: locals are destroyed in reverse order, so the mutex is
            // unlocked before the handler is released.
            std::lock_guard lock(state->mutex);
            const auto it = state->observers.find(id);
            if (it == state->observers.end()) return;
            removed = std::move(it->second.handler);
            state->observers.erase(it);
        }
    });
}

void NotificationCenter::post(const std::string& name, nlohmann::json userInfo, const void* object) {
    State::deliver(state_, Notification{name, object, std::move(userInfo)});
}

void NotificationCenter::postAsync(const std::string& name, nlohmann::json userInfo, const void* object) {
    // Observers are matched when the loop runs the task, not now. If the centre is gone by then,
    // the notification is dropped.
    loop_.post([weak = std::weak_ptr<State>(state_), note = Notification{name, object, std::move(userInfo)}] {
        if (auto state = weak.lock()) State::deliver(state, note);
    });
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->observers.size();
}

}  // namespace core
