/*
 * Polls the machine's network interfaces from a repeating main-loop timer and passes a status to
 * the handler when it differs from the last one reported. The timer, the posted first look and
 * forceStatus() all end in check(), which takes the forced status if one is set and probes
 * otherwise. A held timer_ is what marks monitoring as on.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"

namespace net {

Reachability& Reachability::shared() {
    static Reachability reachability;
    return reachability;
}

Reachability::Reachability() = default;

Reachability::~Reachability() {
    stopMonitoring();
}

void Reachability::startMonitoring() {
    if (timer_) return;
    // Makes the first check of this run report even when the status equals the last one of an
    // earlier run.
    reported_ = false;
    timer_ = core::Timer::scheduled(kPollInterval, true, [this](core::Timer&) { check(); });
    // The first report comes on the loop's next turn; a monitor stopped (or gone) by then stays silent.
    core::RunLoop::main().post([this, timer = std::weak_ptr<core::Timer>(timer_)] {
        if (const auto alive = timer.lock(); alive && alive->isValid()) check();
    });
}

void Reachability::stopMonitoring() {
    // Invalidating first also silences a first look still waiting on the loop, which tests
    // isValid().
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void Reachability::forceStatus(std::optional<Status> status) {
    forced_ = status;
    if (timer_) check();
}

Reachability::Status Reachability::current() const {
    return forced_ ? *forced_ : probeInterfaces();
}

void Reachability::check() {
    const Status now = current();
    if (reported_ && now == status_) return;
    reported_ = true;
    status_ = now;
    if (handler_) handler_(now);
}

Reachability::Status Reachability::probeInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Status::NotReachable;
    Status status = Status::NotReachable;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may have no address; its null pointer must not be read.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        if ((family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
            !(flags & IFF_LOOPBACK)) {
            status = Status::WiFi;
            break;
        }
    }
    freeifaddrs(list);
    return status;
}

}  // namespace net
