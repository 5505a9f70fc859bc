/*
 * Checks the web addresses the app builds from the configured host, and the group buy list
 * address, which a remote parameter can replace. The fixture writes the parameters to a JSON file,
 * points the settings at it and has the analytics service update from it, so a test can change
 * them midway by calling useParameters again.
 */
#include "app/Shared/ZOPWebPageURL.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/DataFolder.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"

namespace {

class ZOPWebPageURLTest : public ::testing::Test {
  protected:
    void SetUp() override { useParameters(nlohmann::json::object()); }
    // Both objects are shared across the process, so the test host and parameters would otherwise
    // reach later tests.
    void TearDown() override {
        core::Settings::shared().setForTesting(nlohmann::json::object());
        services::Analytics::shared().resetForTesting();
    }
    // The web host of these tests, and the remote parameters the analytics service answers with.
    static void useParameters(const nlohmann::json& parameters) {
        const std::string path = core::DataFolder::file("parameters.json");
        // The temporary stream closes when this statement ends, so the file is complete before the
        // update below needs it.
        std::ofstream(path) << parameters.dump();
        core::Settings::shared().setForTesting({{"webHost", "pages.quilvane.test"},
                                                {"webDomain", "quilvane.test"},
                                                {"analyticsParametersFile", path}});
        services::Analytics::shared().resetForTesting();
        services::Analytics::shared().updateOnlineConfig();
    }
};

TEST_F(ZOPWebPageURLTest, BuildsEveryPageOverHttpsUnderTheWebHost) {
    EXPECT_EQ(ZOPNoticePageURL(12, 34), "https://pages.quilvane.test/h5/notice.html?id=12&community_id=34");
    EXPECT_EQ(ZOPNoticePageURL(-1, 0), "https://pages.quilvane.test/h5/notice.html?id=-1&community_id=0");
    EXPECT_EQ(ZOPStewardPageURL(7), "https://pages.quilvane.test/h5/steward.html?community_id=7");
    EXPECT_EQ(ZOPWebPageURL("h5/rule.html?v=2"), "https://pages.quilvane.test/h5/rule.html?v=2");
    // An empty path gives no address rather than the bare host.
    EXPECT_EQ(ZOPWebPageURL(""), std::nullopt);
}

TEST_F(ZOPWebPageURLTest, TheGroupBuyListFollowsItsRemoteParameter) {
    EXPECT_EQ(ZOPGroupBuyListURL(), "https://pages.quilvane.test/h5/groupbuy.html");
    useParameters({{"groupbuy_list_url", "h5/groups.html?from=app"}});
    EXPECT_EQ(ZOPGroupBuyListURL(), "https://pages.quilvane.test/h5/groups.html?from=app");
}

}  // namespace
