#include "platform/net/OwedSendings.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/core/AsciiCase.h"
#include "platform/net/HttpUrl.h"

namespace net {

namespace {

// The server a URL goes to, compared without regard to case.
std::optional<std::string> serverOf(const std::string& url) {
    const auto parsed = HttpUrl::parse(url);
    if (!parsed) return std::nullopt;
    return core::asciiLowercase(parsed->origin());
}

}  // namespace

OwedSendings& OwedSendings::shared() {
    // Never destroyed: the stores that keep sendings here may end after the program's statics have.
    static auto* sendings = new OwedSendings;
    return *sendings;
}

OwedSendings::Id OwedSendings::add(const std::string& url, Sending sending) {
    const auto server = serverOf(url);
    if (!server || !sending) return 0;
    const Id id = next_++;
    servers_[*server].kept.emplace(id, std::move(sending));
    return id;
}

bool OwedSendings::isKept(Id id) const {
    return std::any_of(servers_.begin(), servers_.end(),
                       [id](const auto& entry) { return entry.second.kept.count(id) != 0; });
}

void OwedSendings::start(Id id) {
    for (auto& [server, owed] : servers_) {
        const auto found = owed.kept.find(id);
        if (found == owed.kept.end()) continue;
        Sending sending = std::move(found->second);
        owed.kept.erase(found);
        run(server, id, std::move(sending));
        return;
    }
}

void OwedSendings::remove(Id id) {
    for (auto& entry : servers_) entry.second.kept.erase(id);
}

void OwedSendings::whenClear(const std::string& url, std::function<void()> go) {
    const auto server = serverOf(url);
    const auto found = server ? servers_.find(*server) : servers_.end();
    if (found == servers_.end()) return go();
    const auto kept = std::move(found->second.kept);
    found->second.kept.clear();
    for (const auto& [id, sending] : kept) run(*server, id, sending);
    // A sending may have been done at once (it could not even be made).
    const auto owed = servers_.find(*server);
    if (owed == servers_.end() || owed->second.onTheirWay.empty()) return go();
    owed->second.waiting.push_back(std::move(go));
}

void OwedSendings::run(const std::string& server, Id id, Sending sending) {
    servers_[server].onTheirWay.push_back(id);
    auto called = std::make_shared<bool>(false);
    sending([this, server, id, called] {
        if (*called) return;
        *called = true;
        finished(server, id);
    });
}

void OwedSendings::finished(const std::string& server, Id id) {
    const auto found = servers_.find(server);
    if (found == servers_.end()) return;
    auto& owed = found->second;
    std::erase(owed.onTheirWay, id);
    if (!owed.onTheirWay.empty()) return;
    // What waited goes now, without starting what was kept for the server since: each request starts at most
    // the sendings kept when it was made.
    const auto waiting = std::move(owed.waiting);
    owed.waiting.clear();
    if (owed.kept.empty()) servers_.erase(found);
    for (const auto& go : waiting) go();
}

void OwedSendings::resetForTesting() {
    std::vector<std::function<void()>> waiting;
    for (auto& entry : servers_) {
        for (auto& go : entry.second.waiting) waiting.push_back(std::move(go));
    }
    servers_.clear();
    for (const auto& go : waiting) go();
}

}  // namespace net
