#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace core {
class Timer;
}

namespace net {

// Network reachability: the current status and a handler told of every change, on the main loop. On Linux a
// running, non-loopback interface with an address counts as Wi-Fi; there is no cellular link to see.
class Reachability {
  public:
    enum class Status { Unknown = -1, NotReachable = 0, Cellular = 1, WiFi = 2 };

    // Seconds between two looks at the interfaces while monitoring, on the main loop's clock.
    static constexpr double kPollInterval = 2.0;

    static Reachability& shared();
    Reachability();
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    // The last status seen (Unknown until monitoring reports the first one).
    Status status() const { return status_; }
    bool isReachable() const { return status_ == Status::Cellular || status_ == Status::WiFi; }

    // Called on the main loop with the first status after monitoring starts and with every change after that.
    void setStatusChangeHandler(std::function<void(Status)> handler) { handler_ = std::move(handler); }

    // Main thread only.
    void startMonitoring();
    void stopMonitoring();
    bool isMonitoring() const { return timer_ != nullptr; }

    // Tests: a fixed status in place of the interfaces (nothing: the interfaces again). While monitoring, a
    // change is reported at once.
    void forceStatus(std::optional<Status> status);

    // The status the machine's interfaces show now.
    static Status probeInterfaces();

  private:
    Status current() const;
    void check();

    Status status_ = Status::Unknown;
    bool reported_ = false;
    std::optional<Status> forced_;
    std::function<void(Status)> handler_;
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace net
