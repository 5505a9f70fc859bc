#include "app/Foundation/ZOPScreenBag.h"

#include <algorithm>

#include "platform/core/Timer.h"
#include "platform/net/HttpTask.h"

const std::shared_ptr<net::HttpTask>& ZOPScreenBag::add(const std::shared_ptr<net::HttpTask>& request) {
    prune();
    if (request && !request->isFinished()) requests_.push_back(request);
    return request;
}

const std::shared_ptr<core::Timer>& ZOPScreenBag::add(const std::shared_ptr<core::Timer>& timer) {
    prune();
    if (timer && timer->isValid()) timers_.push_back(timer);
    return timer;
}

void ZOPScreenBag::add(core::ObserverToken observer) {
    if (observer.isActive()) observers_.push_back(std::move(observer));
}

core::RunLoop::TaskId ZOPScreenBag::addDelayed(core::RunLoop::TaskId delayed) {
    prune();
    if (core::RunLoop::main().isScheduled(delayed)) delayed_.push_back(delayed);
    return delayed;
}

void ZOPScreenBag::end() {
    // Taken out first: a cancelled request or a removed observer may reach back into the bag.
    auto requests = std::move(requests_);
    auto timers = std::move(timers_);
    auto observers = std::move(observers_);
    auto delayed = std::move(delayed_);
    requests_.clear();
    timers_.clear();
    observers_.clear();
    delayed_.clear();
    for (const auto& request : requests) request->cancel();
    for (const auto& timer : timers) timer->invalidate();
    for (auto& observer : observers) observer.reset();
    for (const auto id : delayed) core::RunLoop::main().cancel(id);
}

std::size_t ZOPScreenBag::count() const {
    const auto running = [](const auto& request) { return !request->isFinished(); };
    const auto valid = [](const auto& timer) { return timer->isValid(); };
    const auto scheduled = [](auto id) { return core::RunLoop::main().isScheduled(id); };
    return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(), running) +
                                    std::count_if(timers_.begin(), timers_.end(), valid) +
                                    std::count_if(delayed_.begin(), delayed_.end(), scheduled)) +
           observers_.size();
}

void ZOPScreenBag::prune() {
    std::erase_if(requests_, [](const auto& request) { return request->isFinished(); });
    std::erase_if(timers_, [](const auto& timer) { return !timer->isValid(); });
    std::erase_if(delayed_, [](auto id) { return !core::RunLoop::main().isScheduled(id); });
}
