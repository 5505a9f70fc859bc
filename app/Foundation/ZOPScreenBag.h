#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/ObserverToken.h"
#include "platform/core/RunLoop.h"

namespace core {
class Timer;
}
namespace net {
class HttpTask;
}

// The asynchronous work a screen started: running requests, timers, notification observers and delayed calls
// on the main loop. Everything in the bag ends with it: requests are cancelled, timers invalidated, observers
// removed and delayed calls dropped. A cancelled request still calls its block (with the cancelled error), so
// blocks that reach the screen go through core::guard as well.
//
//     bag().add(api.getSomething(core::guard(weak_from_this(), [this](auto& result, auto& error) { ... })));
class ZOPScreenBag {
  public:
    ZOPScreenBag() = default;
    ZOPScreenBag(const ZOPScreenBag&) = delete;
    ZOPScreenBag& operator=(const ZOPScreenBag&) = delete;
    ~ZOPScreenBag() { end(); }

    // Each returns what it was given, so a screen may also keep it (null is ignored).
    const std::shared_ptr<net::HttpTask>& add(const std::shared_ptr<net::HttpTask>& request);
    const std::shared_ptr<core::Timer>& add(const std::shared_ptr<core::Timer>& timer);
    void add(core::ObserverToken observer);
    // A call scheduled with core::MainQueue::after (or RunLoop::main().schedule).
    core::RunLoop::TaskId addDelayed(core::RunLoop::TaskId delayed);

    // Ends everything in the bag now; the bag stays usable.
    void end();
    // How many entries are still running (finished requests and timers are not counted).
    std::size_t count() const;

  private:
    // Drops the entries that ended by themselves, so a long-lived screen's bag does not grow.
    void prune();

    std::vector<std::shared_ptr<net::HttpTask>> requests_;
    std::vector<std::shared_ptr<core::Timer>> timers_;
    std::vector<core::ObserverToken> observers_;
    std::vector<core::RunLoop::TaskId> delayed_;
};
