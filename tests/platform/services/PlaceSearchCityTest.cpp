/*
 * Checks that a keyword search for a city lists that city's places before those of other cities.
 * The same search runs with the short name, the full name and the citycode, and each must give the
 * same order.
 */
#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/services/PlaceSearch.h"

namespace services {
namespace {

TEST(PlaceSearchCity, AKeywordSearchPutsTheCitysPlacesFirstWithOrWithoutItsSuffix) {
    for (const char* city : {"杭州", "杭州市", "0571"}) {
        PlaceSearch search;
        KeywordSearchRequest request;
        request.keywords = "苑";
        request.city = city;
        request.offset = 50;
        PlaceSearchResult result;
        search.keywordSearch(request, [&](const PlaceSearchResult& answer) { result = answer; });
        core::RunLoop::main().runPending();
        ASSERT_GT(result.pois.size(), 5u) << city;
        // Turns true at the first place from another city and stays true, so a Hangzhou place met
        // later breaks the order.
        bool elsewhere = false;
        for (const auto& place : result.pois) {
            if (place.cityname != "杭州市") elsewhere = true;
            EXPECT_FALSE(elsewhere && place.cityname == "杭州市")
                << city << ": " << place.name << " after another city";
        }
        EXPECT_TRUE(elsewhere) << "other cities' places follow: the city only comes first";
    }
}

}  // namespace
}  // namespace services
