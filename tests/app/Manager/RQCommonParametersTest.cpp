/*
 * Builds the parameters common to gateway calls from a set of request facts and compares names,
 * values and JSON types, first for a signed-in resident and then for default facts. Ids go out as
 * text, while the two role and system markers stay numbers.
 */
#include "app/Manager/RQCommonParameters.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

TEST(RQCommonParameters, FifteenParametersWithTheirTypes) {
    RQRequestFacts facts;
    facts.appKey = "0123456789abcdef0123456789abcdef";
    facts.appVersion = "1.4.0";
    facts.osVersion = "9.3";
    facts.hwId = "UDID-1";
    facts.mobileType = "iPhone7,2";
    facts.userId = 1001;
    facts.cityId = 2;
    facts.communityId = 33;
    facts.token = "tok";
    facts.timestamp = "1700000000000";
    json common = RQCommonParameters::make("zop.u.login", facts);
    json expected{{"ttid", "appstore"},
                  {"userRole", 1},
                  {"api", "zop.u.login"},
                  {"apiVersion", "1.0.0"},
                  {"timestamp", "1700000000000"},
                  {"appKey", facts.appKey},
                  {"appVersion", "1.4.0"},
                  {"osType", 1},
                  {"osVersion", "9.3"},
                  {"hwId", "UDID-1"},
                  {"mobileType", "iPhone7,2"},
                  {"userId", "1001"},
                  {"ctid", "2"},
                  {"cmmid", "33"},
                  {"token", "tok"}};
    EXPECT_EQ(common, expected);
    EXPECT_EQ(common.size(), 15u);
    // Comparing JSON values treats 1 and 1.0 as equal, so the equality above would let a
    // floating-point number through; the type is checked apart.
    EXPECT_TRUE(common["userRole"].is_number_integer());
    EXPECT_TRUE(common["osType"].is_number_integer());
}

TEST(RQCommonParameters, NobodySignedInSendsZeroesAndAnEmptyToken) {
    // Default facts stand for nobody signed in: the ids become the text 0 and are not left out.
    json common = RQCommonParameters::make("zop.c.getCities", RQRequestFacts{});
    EXPECT_EQ(common["userId"], "0");
    EXPECT_EQ(common["ctid"], "0");
    EXPECT_EQ(common["cmmid"], "0");
    EXPECT_EQ(common["token"], "");
}

}  // namespace
