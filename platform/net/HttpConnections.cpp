#include "platform/net/HttpConnections.h"

#include <httplib.h>

#include "platform/net/HttpUrl.h"
#include "platform/net/TrustedAuthorities.h"

namespace net {

HttpConnections& HttpConnections::shared() {
    // Never destroyed: the program closes the connections at exit (HttpWorkers::stopAll), while OpenSSL is
    // still there.
    static auto* connections = new HttpConnections();
    return *connections;
}

HttpConnections::~HttpConnections() {
    closeAll();
}

std::unique_ptr<httplib::Client> HttpConnections::take(const HttpUrl& url, bool& reused,
                                                       std::uint64_t& trust) {
    const std::string origin = url.origin();
    trust = TrustedAuthorities::shared().generation();
    std::vector<Idle> expired;
    {
        std::lock_guard lock(mutex_);
        auto& kept = idle_[origin];
        const auto now = std::chrono::steady_clock::now();
        while (!kept.empty()) {
            Idle last = std::move(kept.back());
            kept.pop_back();
            if (now - last.since < kIdleLife && last.trust == trust) {
                reused = true;
                return std::move(last.client);
            }
            expired.push_back(std::move(last));  // closed outside the lock
        }
    }
    reused = false;
    auto client = std::make_unique<httplib::Client>(origin);
    client->set_keep_alive(true);
    // A request's body goes out at once behind its headers, not after the server's delayed acknowledgement
    // of them (some 40 ms on every call).
    client->set_tcp_nodelay(true);
    client->set_follow_location(false);
    client->set_url_encode(false);
    if (url.scheme == "https") {
        client->enable_server_certificate_verification(true);
        client->set_ca_cert_store(TrustedAuthorities::shared().makeConnectionStore(url.host));
        // The store holds the system's authorities and looks in their folder already. Naming that folder
        // keeps the library from reading the system's bundle into the store once more as it connects (tens of
        // milliseconds for each new connection).
        client->set_ca_cert_path("", TrustedAuthorities::systemFolder());
    }
    return client;
}

void HttpConnections::giveBack(const std::string& origin, std::unique_ptr<httplib::Client> client,
                               std::uint64_t trust) {
    std::unique_ptr<httplib::Client> surplus;
    std::lock_guard lock(mutex_);
    auto& kept = idle_[origin];
    if (kept.size() >= kIdlePerOrigin) {
        surplus = std::move(client);
        return;
    }
    kept.push_back({std::move(client), std::chrono::steady_clock::now(), trust});
}

void HttpConnections::closeAll() {
    std::map<std::string, std::vector<Idle>> closing;
    {
        std::lock_guard lock(mutex_);
        closing.swap(idle_);
    }
}

std::size_t HttpConnections::idle(const std::string& origin) {
    std::lock_guard lock(mutex_);
    auto found = idle_.find(origin);
    return found == idle_.end() ? 0 : found->second.size();
}

}  // namespace net
