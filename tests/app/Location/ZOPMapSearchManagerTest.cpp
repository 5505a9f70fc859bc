/*
 * Drives the process-wide search manager against the local place data and checks both ends of a
 * search: what it asks and what it answers. A request is recorded in PlaceSearch::asked() while
 * the call is still running, so it can be checked at once, but an answer comes only when the main
 * run loop is drained. Place types travel from the settings to a parameters file, through
 * Analytics, into lists the manager reads once and keeps. That shared state is why tests reset the
 * singletons and why the order of reset, reload and search matters. The served check goes to a
 * scripted API instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Location/ZOPMapSearchManager.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "platform/services/PlaceData.h"
#include "platform/services/PlaceSearch.h"
#include "tests/app/support/ScriptedAPIManager.h"

namespace {

// Holds no state of its own besides a reference to the singleton and a position; what one test
// leaves in the singletons would reach the next without the resets below.
class ZOPMapSearchManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Drops the type lists kept from an earlier test; without this the parameters a test sets
        // would have no effect.
        ZOPMapSearchManager::sharedManager().resetForTesting();
        services::Analytics::shared().resetForTesting();
        // The log is shared by the process. Tests read it by position, with front() or [1], so it
        // has to start empty.
        services::PlaceSearch::asked().clear();
    }
    void TearDown() override {
        ZOPMapSearchManager::sharedManager().resetForTesting();
        services::Analytics::shared().resetForTesting();
        // An empty object takes away the path to the parameters file, so later tests fall back to
        // the built-in type lists.
        core::Settings::shared().setForTesting(nlohmann::json::object());
    }
    // Points the analytics parameters at a file holding `values`.
    void setParameters(const nlohmann::json& values) {
        // The temporary stream closes at the end of its statement, so the file is complete before
        // the settings point to it. The values count only after a following updateOnlineConfig().
        const std::string path = core::DataFolder::file("location-parameters.json");
        std::ofstream(path) << values.dump();
        core::Settings::shared().setForTesting({{"analyticsParametersFile", path}});
    }
    // Runs the pending answers. Callbacks here capture locals by reference, so a test has to drain
    // before those locals go out of scope.
    static void drain() { core::RunLoop::main().runUntilIdle(5); }

    ZOPMapSearchManager& manager = ZOPMapSearchManager::sharedManager();
    const services::Coordinate home = services::PlaceData::shared().defaultPosition();
};

TEST_F(ZOPMapSearchManagerTest, TypeListsComeFromParametersOrDefaultsAndAreReadOnce) {
    setParameters({{"poi_type_all", ""}, {"poi_type_community", "120302|1203"}});
    services::Analytics::shared().updateOnlineConfig();
    // A plain auto makes a copy, so the comparison at the end is against a snapshot and not
    // against the manager's own list.
    const auto first = manager.typeInfo();
    EXPECT_EQ(first[0], "01|02|03|04|05|06|08|09|10|12|13|14|17|99");  // empty value: default
    EXPECT_EQ(first[1], "120302|1203");                                // remote value
    EXPECT_EQ(first[2], "1201|1202|14");                               // missing value: default

    // Both lists differ from the first file. If the manager read again, entry 1 would turn from
    // "120302|1203" into "9999" and the last check would fail.
    setParameters({{"poi_type_community", "9999"}, {"poi_type_building", "8888"}});
    services::Analytics::shared().updateOnlineConfig();
    EXPECT_EQ(manager.typeInfo(), first);  // kept for the life of the process
}

TEST_F(ZOPMapSearchManagerTest, AroundSearchAsksNearestFirstWithinTenKilometres) {
    std::vector<services::Place> got;
    // Starts at a value that is not the kind asked for, so a callback that does not run cannot
    // pass the later check.
    std::int64_t gotKind = -1;
    manager.getPOIWithLocation(home, "", ZOPMapSearchManager::kKindCommunity, 0,
                               [&](const std::vector<services::Place>& places, std::int64_t kind) {
                                   got = places;
                                   gotKind = kind;
                               });
    // Checked before draining: the request is logged synchronously. It is an ASSERT because
    // front() on an empty log would be undefined.
    ASSERT_EQ(services::PlaceSearch::asked().size(), 1u);
    const auto& asked = services::PlaceSearch::asked().front();
    EXPECT_EQ(asked["search"], "around");
    EXPECT_EQ(asked["radius"], 10000);
    EXPECT_EQ(asked["sortrule"], 0);
    EXPECT_EQ(asked["offset"], 50);
    EXPECT_EQ(asked["types"], "1203");
    EXPECT_EQ(asked["requireExtension"], true);
    drain();
    EXPECT_EQ(gotKind, ZOPMapSearchManager::kKindCommunity);
    // With fewer than two places the order check below would compare nothing and pass.
    ASSERT_GE(got.size(), 2u);
    // Equal distances are allowed; only a nearer place after a farther one fails.
    for (std::size_t i = 1; i < got.size(); ++i) EXPECT_LE(got[i - 1].distance, got[i].distance);
    // rfind from position 0 is a prefix test: "120302" belongs to "1203" and passes, while
    // "120201" gives npos and fails.
    for (const auto& place : got) EXPECT_EQ(place.typecode.rfind("1203", 0), 0u) << place.name;
}

// A kind here is a kind of search: around, keyword, district or geocode. The two around searches
// ask for different place kinds, 0 and 2, yet the later one still replaces the earlier. The other
// searches are left alone.
TEST_F(ZOPMapSearchManagerTest, LatestRequestOfEachKindWins) {
    std::vector<std::string> answered;
    auto note = [&](const std::string& name) {
        // The name is captured by value because the parameter is gone once note() returns; the
        // list is captured by reference so that the callbacks share it.
        return [&answered, name](const std::vector<services::Place>&, std::int64_t) {
            answered.push_back(name);
        };
    };
    manager.getPOIWithLocation(home, "", 0, 0, note("around 1"));
    manager.getKeywordSearchWithKeyword("小区", "杭州市", 1, note("keyword"));
    manager.getPOIWithLocation(home, "", 2, 0, note("around 2"));
    bool districtAnswered = false;
    manager.getDistrictLocationWithName("西湖区",
                                        [&](const services::Coordinate&) { districtAnswered = true; });
    bool geocodeAnswered = false;
    manager.getGeocodeWithLocation(home, [&](const services::ReGeocode&) { geocodeAnswered = true; });
    drain();
    // The order in which different searches answer is not part of the rule, so the names are
    // sorted before comparing.
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, (std::vector<std::string>{"around 2", "keyword"}));
    EXPECT_TRUE(districtAnswered);
    EXPECT_TRUE(geocodeAnswered);

    // The replaced request stays in the log, so "around 1" is entry 0 and the keyword search entry
    // 1. Moving the calls above changes this index.
    const auto& keyword = services::PlaceSearch::asked()[1];
    EXPECT_EQ(keyword["search"], "keyword");
    EXPECT_EQ(keyword["city"], "杭州市");
    EXPECT_EQ(keyword["offset"], 20);
    // A keyword search takes no place kind from its caller; it uses the list of kind 0. Its page
    // of 20 is also smaller than the 50 of an around search.
    EXPECT_EQ(keyword["types"], manager.typeInfo()[0]);
}

TEST_F(ZOPMapSearchManagerTest, TheWetlandOutsideEveryServedAreaIsFoundByItsName) {
    // The keyword search keeps to the place types of kind 0, as a resident types the name in the picker.
    std::vector<services::Place> got;
    manager.getKeywordSearchWithKeyword(
        "西溪湿地", "杭州", 1,
        [&](const std::vector<services::Place>& places, std::int64_t) { got = places; });
    drain();
    // An empty answer would pass the loop below without checking anything.
    ASSERT_FALSE(got.empty());
    for (const auto& place : got) {
        EXPECT_NE(place.name.find("西溪湿地"), std::string::npos) << place.name;
        // The search was given the city without its suffix, and the places carry the full name, so
        // the two forms have to match.
        EXPECT_EQ(place.cityname, "杭州市");
    }
}

TEST_F(ZOPMapSearchManagerTest, SightsAndStopsAreFoundWhenTheTypesOfTheDeploymentHoldThem) {
    struct Case {
        const char* keyword;
        const char* place;
    };
    const Case cases[] = {{"西溪湿地", "西溪湿地"}, {"青竹公交站", "青竹公交站"}};
    // Runs one search to its end and returns the names. Draining before the return is required, as
    // the callback writes into the local list.
    const auto names = [&](const char* keyword) {
        std::vector<std::string> found;
        manager.getKeywordSearchWithKeyword(keyword, "杭州", 1,
                                            [&](const std::vector<services::Place>& places, std::int64_t) {
                                                for (const auto& place : places) found.push_back(place.name);
                                            });
        drain();
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // The built-in list leaves out scenic places (11) and transport (15).
        core::Settings::shared().setForTesting(nlohmann::json::object());
        // The lists are read once, so each change of parameters needs a reset of the manager
        // before the next search can see it.
        manager.resetForTesting();
        services::Analytics::shared().resetForTesting();
        auto found = names(c.keyword);
        // Counts the exact name instead of expecting an empty answer, since places of other types
        // may match the same keyword.
        EXPECT_EQ(std::count(found.begin(), found.end(), c.place), 0);
        // The list the program's run deploys (tools/run.sh) holds them.
        setParameters({{"poi_type_all", "01|02|03|04|05|06|08|09|10|11|12|13|14|15|17|99"}});
        manager.resetForTesting();
        services::Analytics::shared().resetForTesting();
        // Loads the new file after both resets and before the search, which is the moment the
        // manager reads and keeps its lists.
        services::Analytics::shared().updateOnlineConfig();
        found = names(c.keyword);
        EXPECT_EQ(std::count(found.begin(), found.end(), c.place), 1);
    }
}

// The callback asks again while its own answer is being delivered. This works only if finishing
// the old request does not drop the one just started.
TEST_F(ZOPMapSearchManagerTest, AnAnswerMayStartTheNextSearchOfItsKind) {
    std::vector<std::size_t> sizes;
    // Declared before it is assigned because the lambda refers to itself through this variable,
    // which has to live until the run loop is drained.
    std::function<void(const std::vector<services::Place>&, std::int64_t)> again;
    again = [&](const std::vector<services::Place>& places, std::int64_t) {
        sizes.push_back(places.size());
        // Answers one and two start another search and answer three stops, which gives three sizes
        // from a single drain.
        if (sizes.size() < 3) manager.getPOIWithLocation(home, "", 0, 0, again);
    };
    manager.getPOIWithLocation(home, "", 0, 0, again);
    drain();
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], sizes[2]);
}

// The address is empty and no telephone is set, so the served check can show that both are still
// sent as empty strings.
services::Place samplePlace() {
    services::Place place;
    place.uid = "B0FFTEST01";
    place.name = "芳草小区";
    place.type = "商务住宅;住宅区;住宅小区";
    place.address = "";
    // Latitude comes first: the request is expected to carry 30.274113 as lati and 120.154763 as
    // longi.
    place.location = {30.274113, 120.154763};
    place.distance = 163;
    place.pcode = "330000";
    place.pname = "浙江省";
    place.citycode = "0571";
    place.cityname = "杭州市";
    place.adcode = "330106";
    place.adname = "西湖区";
    return place;
}

// Being allowed and getting a point are separate results: a refused place still hands on a point,
// and only a failed request hands on none. For the answer "closed", which has no name in it, the
// expected name can come only from the place that was sent.
TEST_F(ZOPMapSearchManagerTest, ServedCheckSendsThePlaceAndRefusesAllButADeliveredPoint) {
    struct Case {
        const char* what;
        bool fails;
        nlohmann::json data;
        bool allowed;
        std::optional<std::string> name;  // of the point handed on; none: no point
    };
    const std::vector<Case> cases = {
        {"served point",
         false,
         {{"name", "芳草小区"}, {"community_id", 7}, {"support_delivery", 1}},
         true,
         "芳草小区"},
        {"point without delivery", false, {{"name", "芳草小区"}, {"support_delivery", 0}}, false, "芳草小区"},
        {"answer that is not a point", false, "closed", false, "芳草小区"},
        {"failed request", true, nullptr, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new one for each case keeps the call at index 0. It is not passed to the manager;
        // constructing it is enough to receive the manager's requests.
        apptest::ScriptedAPIManager api;
        // Optional, so that a callback that did not run is told apart from a refusal.
        std::optional<bool> allowed;
        std::optional<ZOPPoi> poi;
        manager.checkIsPoiAllow(samplePlace(), 12, [&](bool ok, const std::optional<ZOPPoi>& point) {
            allowed = ok;
            poi = point;
        });
        ASSERT_EQ(api.calls.size(), 1u);
        EXPECT_EQ(api.calls[0].api, "zop.c.getCommunityByPoi");
        const auto& body = api.calls[0].body;
        EXPECT_EQ(body["poi"], "B0FFTEST01");
        EXPECT_EQ(body["address"], "");
        EXPECT_EQ(body["tel"], "");
        EXPECT_EQ(body["distance"], 163);
        EXPECT_EQ(body["city_code"], "0571");
        EXPECT_EQ(body["adname"], "西湖区");
        EXPECT_DOUBLE_EQ(body["lati"].get<double>(), 30.274113);
        EXPECT_DOUBLE_EQ(body["longi"].get<double>(), 120.154763);
        EXPECT_EQ(body["partnerId"], 12);
        if (c.fails)
            api.fail(0);
        else
            api.succeed(0, c.data);
        drain();
        ASSERT_TRUE(allowed.has_value());
        EXPECT_EQ(*allowed, c.allowed);
        // Stops the case when the two disagree, so the expected name is read only where there is
        // one.
        ASSERT_EQ(poi.has_value(), c.name.has_value());
        if (poi) EXPECT_EQ(poi->name, *c.name);
    }
}

}  // namespace
