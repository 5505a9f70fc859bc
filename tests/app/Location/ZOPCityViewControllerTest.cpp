/*
 * Checks the city list: the line that names the located city, the choice of a city, and a load
 * that fails. The line is tested first as a plain function of cities, fix and locating state. The
 * fixture then opens the real list, answers its city requests by index and collects the chosen
 * names in picked. The located place lives in a shared location manager, so tests set it before
 * the list needs it and reset it at their end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Location/ZOPCityViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/services/LocationService.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

ZOPCity city(const char* name, const char* code, std::int64_t open) {
    ZOPCity c;
    c.name = name;
    c.code = code;
    c.is_open = open;
    return c;
}

// 宁波 is listed but closed, between two open cities, so a located city can be known and still be
// refused.
const std::vector<ZOPCity> kCities = {city("杭州", "0571", 1), city("宁波", "0574", 0),
                                      city("上海", "021", 1)};

nlohmann::json citiesJson() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : kCities)
        list.push_back({{"name", c.name}, {"code", c.code}, {"is_open", c.is_open}});
    return list;
}

services::ReGeocode fix(const char* citycode, const char* cityName, const char* province) {
    services::ReGeocode regeocode;
    // The code is what is matched against the list; the two names are fallbacks for the line.
    regeocode.citycode = citycode;
    regeocode.city = cityName;
    regeocode.province = province;
    return regeocode;
}

TEST(ZOPCityViewControllerLine, NamesTheLocatedCityOrSaysWhyNot) {
    struct Case {
        const char* what;
        std::optional<services::ReGeocode> regeocode;
        // 0 while locating, 1 with a fix, 2 after a failure.
        std::int64_t state;
        std::string line;
        std::optional<std::string> current;
    };
    // A match by code shows the list's name: 0574 gives 宁波, not the 宁波市 of the fix. Without a
    // match the line falls back to the city's name, then to the province. A fix without a city
    // code counts as failed even in state 1.
    const std::vector<Case> cases = {
        {"listed city by code", fix("0574", "宁波市", "浙江省"), 1, "宁波   当前定位", "宁波"},
        {"unlisted city: its own name", fix("0591", "福州市", "福建省"), 1, "福州市   当前定位",
         std::nullopt},
        {"no city name: the province", fix("0591", "", "福建省"), 1, "福建省   当前定位", std::nullopt},
        {"no names at all", fix("0591", "", ""), 1, "   当前定位", std::nullopt},
        {"no fix while locating", std::nullopt, 0, "定位中...", std::nullopt},
        {"no fix after failing", std::nullopt, 2, "定位失败,点击重试", std::nullopt},
        {"a fix without a city code", fix("", "杭州市", "浙江省"), 1, "定位失败,点击重试", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<ZOPCity> current;
        // current is filled in by the call when the located city is in the list, and stays empty
        // otherwise.
        const auto line = ZOPCityViewController::currentCityLine(kCities, c.regeocode, c.state, current);
        EXPECT_EQ(line.string(), c.line);
        EXPECT_EQ(current.has_value(), c.current.has_value());
        // The check above does not stop the test when it fails, so both values are tested before
        // they are read.
        if (current && c.current) EXPECT_EQ(current->name, *c.current);
    }
}

class ZOPCityViewControllerTest : public ::testing::Test {
  protected:
    void TearDown() override { DCLocationManager::sharedLocationManager().resetForTesting(); }

    void open() {
        list = ZOPCityViewController::showCitiesWithPresentViewController(
            *stage.top(), true, [this](const ZOPCity& chosen) { picked.push_back(chosen.name); });
        // Once settled, the list has sent its city request, which is call 0 of the scripted
        // server.
        stage.settle();
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    std::shared_ptr<ZOPCityViewController> list;
    std::vector<std::string> picked;
};

TEST_F(ZOPCityViewControllerTest, ChoosesOpenCitiesOnlyAndKeepsRowsOnFailure) {
    DCLocationManager::sharedLocationManager().setRegeocode(fix("0574", "宁波市", "浙江省"));
    open();
    ASSERT_EQ(api.apis(), std::vector<std::string>{"zop.c.getCities"});
    api.succeed(0, citiesJson());
    stage.settle();
    EXPECT_EQ(list->dataSource().size(), 3u);
    EXPECT_EQ(list->currentCityLabel().text(), "宁波   当前定位");
    EXPECT_TRUE(stage.shows("宁波(即将开通)"));
    EXPECT_TRUE(stage.shows("杭州"));

    list->tapLocation();  // the located city is listed but not open
    EXPECT_EQ(qvtest::ScreenStage::hudText(*list), ZOPCityViewController::kNotOpenTip);
    EXPECT_TRUE(picked.empty());

    list->loadData();  // a failed reload keeps the rows and the line
    // Call 1 is the request of the reload just started.
    api.fail(1);
    stage.settle();
    EXPECT_EQ(list->dataSource().size(), 3u);
    EXPECT_EQ(list->currentCityLabel().text(), "宁波   当前定位");

    // Row 0 is an open city, so it reaches the callback given in open().
    list->changeCity(list->dataSource()[0]);
    stage.settle();
    EXPECT_EQ(picked, std::vector<std::string>{"杭州"});
}

TEST_F(ZOPCityViewControllerTest, UnlistedLocatedCityIsRefusedAndNoFixStartsOne) {
    open();
    api.succeed(0, citiesJson());
    stage.settle();
    EXPECT_EQ(list->currentCityLabel().text(), "定位中...");
    list->tapLocation();  // no fix: starts one, whose answer reloads the list
    stage.settle();
    EXPECT_EQ(api.apis().size(), 2u);

    // 0591 matches no listed city, and this refusal has its own tip, apart from the one for a
    // listed but closed city.
    DCLocationManager::sharedLocationManager().setRegeocode(fix("0591", "福州市", "福建省"));
    list->tapLocation();
    EXPECT_EQ(qvtest::ScreenStage::hudText(*list), ZOPCityViewController::kLocatedNotOpenTip);
    EXPECT_TRUE(picked.empty());
}

TEST(Shots, CityList) {
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    DCLocationManager::sharedLocationManager().setRegeocode(fix("0571", "杭州市", "浙江省"));
    auto list = ZOPCityViewController::showCitiesWithPresentViewController(*stage.top(), true, {});
    stage.settle();
    api.succeed(0, citiesJson());
    stage.settle();
    // Clears the HUD, so the shot shows the list without it.
    stage.clearHud();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_city_list"));
    DCLocationManager::sharedLocationManager().resetForTesting();
}

}  // namespace
