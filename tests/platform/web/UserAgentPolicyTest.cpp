#include <gtest/gtest.h>

#include "platform/web/UserAgentPolicy.h"

namespace web {
namespace {

TEST(UserAgentPolicy, AnAgentGoesToItsDomainAndNowhereElse) {
    UserAgentPolicy agents;
    agents.setDefaultAgent("Quilvane/1.0 (token ; joker1 u1)");
    agents.setAgentForDomain("Example.test", "Quilvane/1.0 (token T0K3N; joker1 u1)");
    agents.setAgentForDomain("static.example.test", "Quilvane/1.0 (static)");
    const std::string plain = "Quilvane/1.0 (token ; joker1 u1)";
    const std::string token = "Quilvane/1.0 (token T0K3N; joker1 u1)";
    struct Case {
        const char* host;
        std::string agent;
    };
    const Case cases[] = {
        {"example.test", token},
        {"pages.example.test", token},
        {"PAGES.Example.TEST.", token},
        {"static.example.test", "Quilvane/1.0 (static)"},
        {"img.static.example.test", "Quilvane/1.0 (static)"},
        // Look-alikes are other sites.
        {"badexample.test", plain},
        {"example.test.evil.test", plain},
        {"example", plain},
        {"", plain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(agents.agentForHost(c.host), c.agent) << c.host;
    }
    EXPECT_EQ(agents.agentForUrl(*core::Url::parse("https://pages.example.test/h5/a.html")), token);
}

TEST(UserAgentPolicy, AnEmptyAgentRemovesTheDomain) {
    UserAgentPolicy agents;
    agents.setAgentForDomain("example.test", "Token");
    agents.setAgentForDomain("example.test", "");
    EXPECT_EQ(agents.agentForHost("example.test"), "");
    agents.setDefaultAgent("Plain");
    EXPECT_EQ(agents.agentForHost("example.test"), "Plain");
}

}  // namespace
}  // namespace web
