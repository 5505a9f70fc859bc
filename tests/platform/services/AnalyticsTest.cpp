/*
 * Records events and page views through the process-wide analytics object and checks them in
 * memory and in a log with one JSON object per line. It also checks parameters that come from a
 * JSON file named in the settings and are held until updateOnlineConfig(). The object and the
 * settings outlive a test, so the fixture resets both before and after each one.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace {

using core::RunLoop;
using services::Analytics;

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Analytics::shared().resetForTesting();
        // The log is a file and would keep earlier lines, while the test below expects exactly the
        // four it causes.
        std::filesystem::remove(Analytics::logPath());
        parameters = core::DataFolder::file("analytics-parameters.json");
        core::Settings::shared().setForTesting({{"analyticsParametersFile", parameters}});
    }
    void TearDown() override {
        core::Settings::shared().setForTesting(nlohmann::json::object());
        Analytics::shared().resetForTesting();
    }
    std::string parameters;
};

TEST_F(AnalyticsTest, EventsAndPageTimesAreRecordedAndLogged) {
    auto& analytics = Analytics::shared();
    analytics.start("0123456789abcdef01234567", 1, "");
    analytics.event("addCart");
    analytics.event("share", "wechat");
    analytics.beginLogPageView("Page-ZOPHomeViewController");
    // The page time follows the main loop's clock, so advancing it gives exactly 12.5 without
    // waiting.
    RunLoop::main().advance(12.5);
    analytics.endLogPageView("Page-ZOPHomeViewController");

    const auto& records = analytics.records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].kind, "event");
    EXPECT_EQ(records[0].name, "addCart");
    EXPECT_EQ(records[1].label, "wechat");
    EXPECT_EQ(records[2].kind, "pageBegin");
    EXPECT_EQ(records[3].kind, "pageEnd");
    EXPECT_DOUBLE_EQ(records[3].duration, 12.5);

    std::ifstream log(Analytics::logPath());
    std::vector<nlohmann::json> lines;
    // Every line has to be complete JSON by itself; parse throws on a broken one, which fails the
    // test.
    for (std::string line; std::getline(log, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["name"], "share");
    EXPECT_EQ(lines[1]["label"], "wechat");
    EXPECT_EQ(lines[3]["duration"], 12.5);
}

TEST_F(AnalyticsTest, ParametersComeFromTheFileUntilRefreshed) {
    auto& analytics = Analytics::shared();
    ASSERT_TRUE(core::AtomicFile::write(parameters, R"({"poi_type_all": "01|02", "yhd_expect_time": 30})"));
    EXPECT_EQ(analytics.configParams("poi_type_all"), "01|02");
    // A number in the file is returned as text, and an unknown name gives an empty string.
    EXPECT_EQ(analytics.configParams("yhd_expect_time"), "30");
    EXPECT_EQ(analytics.configParams("missing"), "");

    ASSERT_TRUE(core::AtomicFile::write(parameters, R"({"poi_type_all": "05"})"));
    EXPECT_EQ(analytics.configParams("poi_type_all"), "01|02") << "held until refreshed";
    analytics.updateOnlineConfig();
    EXPECT_EQ(analytics.configParams("poi_type_all"), "05");
    // A refresh replaces the whole set and does not merge: the new file lacks this name, so the
    // earlier "30" is gone.
    EXPECT_EQ(analytics.configParams("yhd_expect_time"), "");

    ASSERT_TRUE(core::AtomicFile::write(parameters, "{broken"));
    analytics.updateOnlineConfig();
    EXPECT_EQ(analytics.configParams("poi_type_all"), "05") << "a damaged file keeps what was held";
}

}  // namespace
