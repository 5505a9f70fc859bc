#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace net {

// Sendings owed to a server that must reach it before anything else asked of it: a payment notice that found
// the merchant's server away goes as soon as the program asks that server anything again, and what it asks
// waits until the notice is answered, so that the server hears of the payment first. A kept sending starts
// with the next request started to its server (scheme, host and port), or when its owner starts it; while it
// is on its way, every request started to that server waits (HttpClient) and goes once it is done, without
// starting what was kept for the server meanwhile: while a server stays away, each request costs one try of
// what is owed to it, not a chain of them. Main thread only.
class OwedSendings {
  public:
    // Runs the sending; it calls `done` once, when it has its answer or gave up (the requests waiting go
    // then).
    using Sending = std::function<void(std::function<void()> done)>;
    using Id = std::uint64_t;

    static OwedSendings& shared();

    // Keeps `sending` for the server of `url` until a request to it or start() starts it. Nothing is kept for
    // a URL that is not http(s) (0).
    Id add(const std::string& url, Sending sending);
    // Starts a kept sending now (a timed try), if it is still kept.
    void start(Id id);
    // Forgets a kept sending that has not started; one on its way finishes as it goes.
    void remove(Id id);
    // Whether the sending is kept, not started yet.
    bool isKept(Id id) const;

    // The requests' side: runs `go` at once when nothing is owed to the server of `url`, else starts what is
    // kept for it and runs `go` once the sendings on their way there are done.
    void whenClear(const std::string& url, std::function<void()> go);

    // Tests: forgets what is kept and lets every waiting request go.
    void resetForTesting();

  private:
    struct Server {
        std::map<Id, Sending> kept;
        std::vector<Id> onTheirWay;
        std::vector<std::function<void()>> waiting;
    };

    void run(const std::string& origin, Id id, Sending sending);
    void finished(const std::string& origin, Id id);

    std::map<std::string, Server> servers_;
    Id next_ = 1;
};

}  // namespace net
