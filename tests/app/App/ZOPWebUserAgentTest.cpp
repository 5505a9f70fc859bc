/*
 * Checks the user agent string of the in-app web pages and which addresses receive the signed-in
 * user's token in it. The fixture fixes the bundle's values and the web host, both process-wide,
 * so the expected strings can be spelled out. The tests then go from composing the string, through
 * turning it into ASCII, to the policy that picks the full or the public agent for a URL; no page
 * is loaded.
 */
#include "app/App/ZOPWebUserAgent.h"

#include <gtest/gtest.h>

#include "app/Foundation/Categories/UIDevice+Hardware.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPUser.h"
#include "platform/core/Bundle.h"
#include "platform/core/Settings.h"
#include "platform/web/UserAgentPolicy.h"
#include "tests/support/resident/Resident.h"

namespace {

class ZOPWebUserAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::Settings::shared().setForTesting(
            {{"webHost", "m.quilvane.test"}, {"webDomain", "quilvane.test"}});
        core::Bundle::setMainForTesting({.shortVersion = "2.3",
                                         .buildNumber = "41",
                                         .identifier = "com.quilvane.app",
                                         .executableName = "Quilvane",
                                         .resourcesPath = "/"});
    }
    void TearDown() override { core::Bundle::resetMainForTesting(); }
    // Begins right after the device id, so an empty id leaves "joker1 ; " before the model. Model
    // and system version are asked from the platform and not fixed, so the comparisons do not
    // depend on the machine.
    static std::string tail() { return "; " + deviceModel() + "; iOS " + systemVersion() + "; Scale/2.00)"; }

    qvtest::Resident resident;
};

TEST_F(ZOPWebUserAgentTest, NamesTheApplicationTheResidentAndTheDevice) {
    EXPECT_EQ(ZOPWebUserAgent::userAgent("T0K3N", "D3V1C3"),
              "Quilvane/2.3 (token T0K3N; joker1 D3V1C3" + tail());
    // Signed out: an empty token, the device still follows "joker1".
    const std::string udid = ZOPSettings::sharedInstance().udid();
    // With an empty id the next comparison would prove nothing about the device.
    ASSERT_FALSE(udid.empty());
    EXPECT_EQ(ZOPWebUserAgent::userAgent(), "Quilvane/2.3 (token ; joker1 " + udid + tail());
    ZOPUser user;
    user.id = 5;
    user.token = "abc123";
    ZOPSettings::sharedInstance().setCurrentUser(user);
    EXPECT_EQ(ZOPWebUserAgent::userAgent(), "Quilvane/2.3 (token abc123; joker1 " + udid + tail());
    // A user is signed in here, yet both the token and the device id stay out; their places in the
    // string remain, empty.
    EXPECT_EQ(ZOPWebUserAgent::publicUserAgent(), "Quilvane/2.3 (token ; joker1 " + tail());
    // Without an executable name or a short version, the identifier and the build number stand in.
    core::Bundle::setMainForTesting({.shortVersion = "",
                                     .buildNumber = "41",
                                     .identifier = "com.quilvane.app",
                                     .executableName = "",
                                     .resourcesPath = "/"});
    // rfind from position 0 can match only at the start, so a result of 0 means the agent begins
    // with this text.
    EXPECT_EQ(ZOPWebUserAgent::publicUserAgent().rfind("com.quilvane.app/41 (token ; joker1 ;", 0), 0u);
}

TEST_F(ZOPWebUserAgentTest, TextOutsideAsciiIsTransliterated) {
    EXPECT_EQ(ZOPWebUserAgent::ascii("Quilvane/1.0 (token ab)"), "Quilvane/1.0 (token ab)");
    EXPECT_EQ(ZOPWebUserAgent::ascii("邻里/1.0 (Café)"), "lin li/1.0 (Cafe)");
    EXPECT_EQ(ZOPWebUserAgent::ascii("a😀b"), "ab");
    core::Bundle::setMainForTesting({.shortVersion = "1.0",
                                     .buildNumber = "1",
                                     .identifier = "x",
                                     .executableName = "邻里",
                                     .resourcesPath = "/"});
    const std::string agent = ZOPWebUserAgent::userAgent("t", "d");
    EXPECT_EQ(agent.rfind("lin li/1.0 (token t; joker1 d;", 0), 0u);
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // as below 0x80.
    EXPECT_TRUE(
        std::all_of(agent.begin(), agent.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

TEST_F(ZOPWebUserAgentTest, TheTokenGoesToTheProductsWebHostOnly) {
    ZOPUser user;
    user.id = 5;
    user.token = "abc123";
    ZOPSettings::sharedInstance().setCurrentUser(user);
    core::Settings::shared().setForTesting(
        {{"webHost", "m.quilvane.test:8443"}, {"webDomain", "quilvane.test"}});
    web::UserAgentPolicy agents;
    ZOPWebUserAgent::apply(agents);
    const auto agentFor = [&](const char* url) { return agents.agentForUrl(*core::Url::parse(url)); };
    EXPECT_NE(agentFor("https://m.quilvane.test:8443/h5/campaign.html").find("token abc123;"),
              std::string::npos);
    EXPECT_NE(agentFor("https://M.Quilvane.TEST:8443/").find("token abc123;"), std::string::npos);
    // Only that origin: not another port or scheme of the same host, nor the domain or its other hosts.
    for (const char* other :
         {"https://m.quilvane.test/", "https://m.quilvane.test:9000/", "http://m.quilvane.test:8443/",
          "https://quilvane.test:8443/", "https://a.m.quilvane.test:8443/", "https://elsewhere.test:8443/",
          "https://evilquilvane.test/"}) {
        // Equality with the whole public agent also shows that the device id is withheld, not only
        // the token.
        EXPECT_EQ(agentFor(other), ZOPWebUserAgent::publicUserAgent()) << other;
    }
}

}  // namespace
