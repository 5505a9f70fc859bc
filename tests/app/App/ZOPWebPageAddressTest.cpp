#include "app/App/ZOPWebPageAddress.h"

#include <gtest/gtest.h>

#include "platform/core/Settings.h"

namespace {

class ZOPWebPageAddressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::Settings::shared().setForTesting(
            {{"webHost", "m.quilvane.test"}, {"webDomain", "quilvane.test"}});
    }
    void TearDown() override { core::Settings::shared().setForTesting(nlohmann::json::object()); }
};

TEST_F(ZOPWebPageAddressTest, OwnPagesGetTheCommunityInTheirQuery) {
    struct Case {
        const char* address;
        const char* expected;
    };
    const Case cases[] = {
        {"https://m.quilvane.test/h5/a.html", "https://m.quilvane.test/h5/a.html?community_id=34"},
        {"https://m.quilvane.test/h5/a.html?v=2", "https://m.quilvane.test/h5/a.html?v=2&community_id=34"},
        {"http://quilvane.test/a", "http://quilvane.test/a?community_id=34"},
        // Already there: unchanged.
        {"https://m.quilvane.test/h5/a.html?community_id=9",
         "https://m.quilvane.test/h5/a.html?community_id=9"},
        // Into the query, never into the fragment.
        {"https://m.quilvane.test/h5/a.html#top", "https://m.quilvane.test/h5/a.html?community_id=34#top"},
        {"https://m.quilvane.test/h5/a.html?v=1#/list?page=2",
         "https://m.quilvane.test/h5/a.html?v=1&community_id=34#/list?page=2"},
        // A fragment that names the key does not count as the query having it.
        {"https://m.quilvane.test/#community_id=9",
         "https://m.quilvane.test/?community_id=34#community_id=9"},
        // Other hosts, look-alikes and other schemes stay as they are.
        {"https://elsewhere.test/a.html", "https://elsewhere.test/a.html"},
        {"https://evilquilvane.test/a.html", "https://evilquilvane.test/a.html"},
        {"https://quilvane.test.evil.net/a.html", "https://quilvane.test.evil.net/a.html"},
        {"quilvane://team?id=1", "quilvane://team?id=1"},
        {"file:///tmp/quilvane.test.html", "file:///tmp/quilvane.test.html"},
        {"not a url", "not a url"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZOPWebPageAddress::withCommunityId(c.address, 34), c.expected) << c.address;
    }
}

TEST_F(ZOPWebPageAddressTest, TheVersionOfThePageGoesToLinksWithoutOne) {
    const auto page = core::Url::parse("https://m.quilvane.test/h5/campaign.html?v=3&community_id=1");
    EXPECT_EQ(ZOPWebPageAddress::withVersionOf("https://m.quilvane.test/h5/rule.html", page),
              "https://m.quilvane.test/h5/rule.html?v=3");
    EXPECT_EQ(ZOPWebPageAddress::withVersionOf("https://m.quilvane.test/h5/rule.html?a=1#x", page),
              "https://m.quilvane.test/h5/rule.html?a=1&v=3#x");
    // A link with its own version keeps it; an empty one is replaced.
    EXPECT_EQ(ZOPWebPageAddress::withVersionOf("https://m.quilvane.test/r.html?v=9", page),
              "https://m.quilvane.test/r.html?v=9");
    EXPECT_EQ(ZOPWebPageAddress::withVersionOf("https://m.quilvane.test/r.html?v=", page),
              "https://m.quilvane.test/r.html?v=&v=3");
    // A page without a version hands none on.
    EXPECT_EQ(ZOPWebPageAddress::withVersionOf("https://m.quilvane.test/r.html",
                                               core::Url::parse("https://m.quilvane.test/a.html?v=")),
              "https://m.quilvane.test/r.html");
    EXPECT_EQ(ZOPWebPageAddress::withVersionOf("https://m.quilvane.test/r.html", std::nullopt),
              "https://m.quilvane.test/r.html");
    // The value is carried as a query value.
    EXPECT_EQ(ZOPWebPageAddress::withVersionOf(
                  "https://a.test/r", core::Url::parse("https://m.quilvane.test/a.html?v=a%20b%26c")),
              "https://a.test/r?v=a%20b%26c");
}

}  // namespace
