#pragma once

#include <map>
#include <string>

#include "platform/core/Url.h"

namespace web {

// Which user agent a web view's requests carry, chosen by the host each request goes to: an agent given for
// a domain goes to that domain and the hosts under it, and nowhere else (an agent that carries the
// resident's token must not reach other sites); every other request carries the default agent.
class UserAgentPolicy {
  public:
    // The agent of requests to hosts without an agent of their own; empty means the engine's own.
    const std::string& defaultAgent() const { return default_; }
    void setDefaultAgent(std::string agent) { default_ = std::move(agent); }

    // The agent for `domain` and the hosts under it (a name, compared without case); an empty agent removes
    // the domain's.
    void setAgentForDomain(const std::string& domain, std::string agent);

    // The agent for a request to `host`: the agent of the longest domain that is the host or one it lies
    // under, else the default.
    const std::string& agentForHost(const std::string& host) const;
    const std::string& agentForUrl(const core::Url& url) const { return agentForHost(url.host()); }

  private:
    std::string default_;
    std::map<std::string, std::string> byDomain_;
};

}  // namespace web
