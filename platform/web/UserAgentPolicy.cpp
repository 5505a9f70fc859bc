#include "platform/web/UserAgentPolicy.h"

#include "platform/core/AsciiCase.h"

namespace web {

namespace {

// A host name compared as the resolver does: without case and without a closing dot.
std::string hostName(const std::string& text) {
    std::string name = core::asciiLowercase(text);
    while (!name.empty() && name.back() == '.') {
        name.pop_back();
    }
    return name;
}

// A host lies in a domain when it is the domain or ends with "." and the domain.
bool inDomain(const std::string& host, const std::string& domain) {
    if (host.size() == domain.size()) {
        return host == domain;
    }
    return host.size() > domain.size() &&
           host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

}  // namespace

void UserAgentPolicy::setAgentForDomain(const std::string& domain, std::string agent) {
    const std::string key = hostName(domain);
    if (key.empty()) {
        return;
    }
    if (agent.empty()) {
        byDomain_.erase(key);
    } else {
        byDomain_[key] = std::move(agent);
    }
}

const std::string& UserAgentPolicy::agentForHost(const std::string& host) const {
    const std::string name = hostName(host);
    const std::string* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [domain, agent] : byDomain_) {
        if (domain.size() > bestLength && inDomain(name, domain)) {
            best = &agent;
            bestLength = domain.size();
        }
    }
    return best != nullptr ? *best : default_;
}

}  // namespace web
