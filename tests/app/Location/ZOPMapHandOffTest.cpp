/*
 * Checks the pieces that hand a destination to an outside map app: the conversion between GCJ-02
 * and BD-09 coordinates, the list of apps to offer, the test for a Baidu position and the URL
 * built for each app. Each test is a table of inputs and expected values run in one loop. Only the
 * app list depends on shared state, the handlers registered with the application, so that test
 * resets it around its cases. Coordinates are compared as text with eight decimals, the same form
 * the URLs carry.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Location/CheckInstalledMapAPP.h"
#include "app/Location/LocIsBaidu.h"
#include "app/Location/ZOPCoordinateDatums.h"
#include "app/Location/ZOPMapHandOff.h"
#include "platform/core/Application.h"

namespace {

// A point in range needs at most 27 characters, as in "-90.00000000,-180.00000000", so 64 bytes
// are ample, and `snprintf` would cut off a longer text instead of overrunning the buffer.
// Latitude comes first.
std::string eight(const services::Coordinate& point) {
    char text[64];
    std::snprintf(text, sizeof text, "%.8f,%.8f", point.latitude, point.longitude);
    return text;
}

// Expected values computed apart from this code, with the formulas as given.
TEST(ZOPCoordinateDatums, ConvertBothWaysAtEightDecimals) {
    struct Case {
        services::Coordinate from;
        bool toBaidu;
        const char* expected;
    };
    // At 0,0 only the fixed offsets of the conversion remain, 0.006 in latitude and 0.0065 in
    // longitude. The second row feeds in the rounded result of the first and ends at 30.27221910,
    // one last digit away from the unrounded round trip below.
    const std::vector<Case> cases = {
        {{30.272218, 120.16464}, true, "30.27797279,120.17122226"},
        {{30.27797279, 120.17122226}, false, "30.27221910,120.16463969"},
        {{39.9042, 116.4074}, true, "39.91052192,116.41378503"},
        {{39.9042, 116.4074}, false, "39.89785057,116.40101778"},
        {{0.0, 0.0}, true, "0.00600000,0.00650000"},
    };
    for (const auto& c : cases) {
        const auto to = c.toBaidu ? gcj02ToBd09(c.from) : bd09ToGcj02(c.from);
        EXPECT_EQ(eight(to), c.expected) << eight(c.from) << (c.toBaidu ? " to BD-09" : " to GCJ-02");
    }
    // There and back from the exact value, once: close to the start, but not on it.
    const services::Coordinate start{30.272218, 120.16464};
    // The inverse is an approximation: 30.272218 returns as 30.27221911, about a tenth of a metre
    // off. Code that converts back and forth must not expect equal coordinates.
    const auto back = bd09ToGcj02(gcj02ToBd09(start));
    EXPECT_EQ(eight(back), "30.27221911,120.16463969");
    EXPECT_NE(back, start);
}

TEST(CheckInstalledMapAPP, OffersTheInstalledAppsInOrderBetweenMapsAndRoute) {
    auto& application = core::Application::shared();
    struct Case {
        std::vector<const char*> installed;
        std::vector<std::string> titles;
    };
    const std::vector<Case> cases = {
        {{}, {"苹果地图", "显示路线"}},
        {{"baidumap"}, {"苹果地图", "百度地图", "显示路线"}},
        {{"baidumap", "iosamap", "comgooglemaps"},
         {"苹果地图", "google地图", "高德地图", "百度地图", "显示路线"}},
    };
    for (const auto& c : cases) {
        // Handlers add up in the shared application, so without a reset a scheme from an earlier
        // row would still count as installed.
        application.resetForTesting();
        for (const char* scheme : c.installed)
            application.registerHandler(scheme, [](const core::Url&) { return true; });
        // The last row registers Baidu first yet expects it last of the three, so the order of
        // titles is fixed by the function and not by registration.
        EXPECT_EQ(CheckInstalledMapAPP::checkHasOwnApp(), c.titles) << c.installed.size();
    }
    application.resetForTesting();
}

TEST(LocIsBaidu, NeedsTheBaiduTypeAndANonEmptyLatitude) {
    struct Case {
        nlohmann::json navDic;
        bool baidu;
    };
    // A missing `baidu_lat` still counts as Baidu; an empty string does not. The last row spells
    // out `json::object()` because plain braces would make a null value instead of an empty
    // object.
    const std::vector<Case> cases = {
        {{{"from_map_type", "baidu"}, {"baidu_lat", "30.1"}}, true},
        {{{"from_map_type", "baidu"}}, true},
        {{{"from_map_type", "baidu"}, {"baidu_lat", ""}}, false},
        {{{"from_map_type", "google"}, {"baidu_lat", "30.1"}}, false},
        {nlohmann::json::object(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(LocIsBaidu::locIsBaid(c.navDic), c.baidu) << c.navDic.dump();
}

TEST(ZOPMapHandOff, UrlsOfEachAppWithAndWithoutTheDevicePosition) {
    // The destination carries the same point in both systems. Baidu's URL uses the BD-09 one, the
    // other two the point as given. The name holds a space and an ampersand to show that both are
    // escaped, as %20 and %26, and cannot split the query.
    const ZOPMapHandOff::Destination shop{
        {30.28512, 120.12344}, gcj02ToBd09({30.28512, 120.12344}), "文二西路 1号&店"};
    const services::Coordinate device{30.2745, 120.153};
    const std::string bdShop = eight(shop.bd);
    const std::string bdDevice = eight(gcj02ToBd09(device));
    struct Case {
        const char* title;
        bool located;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"google地图", true,
         "comgooglemaps://"
         "?saddr=30.27450000,120.15300000&daddr=30.28512000,120.12344000&directionsmode=transit"},
        {"google地图", false, "comgooglemaps://?daddr=30.28512000,120.12344000&directionsmode=transit"},
        {"百度地图", true,
         "baidumap://map/direction?origin=" + bdDevice + "&destination=" + bdShop + "&&mode=driving"},
        {"百度地图", false, "baidumap://map/direction?destination=" + bdShop + "&&mode=driving"},
        {"高德地图", false,
         "iosamap://"
         "navi?sourceApplication=Quilvane&backScheme=quilvane&poiname=%E6%96%87%E4%BA%8C%E8%A5%BF%E8%B7%AF%"
         "201%E5%8F%B7%26%E5%BA%97&poiid=BGVIS&lat=30.28512000&lon=120.12344000&dev=1&style=2"},
    };
    for (const auto& c : cases) {
        // Without a device position the origin parameter is left out altogether, so the app gets
        // only the destination.
        const auto url =
            ZOPMapHandOff::urlForApp(c.title, shop, c.located ? std::optional(device) : std::nullopt);
        ASSERT_TRUE(url) << c.title;
        EXPECT_EQ(*url, c.url) << c.title << " located " << c.located;
        EXPECT_TRUE(core::Url::parse(*url).has_value()) << *url;
    }
    // These two entries of the offered list are not opened by URL, so a caller has to handle the
    // empty result, even when the device position is known.
    EXPECT_FALSE(ZOPMapHandOff::urlForApp("苹果地图", shop, device));
    EXPECT_FALSE(ZOPMapHandOff::urlForApp("显示路线", shop, device));
}

}  // namespace
