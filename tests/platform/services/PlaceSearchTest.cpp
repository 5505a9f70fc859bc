/*
 * Runs the around, keyword, district and reverse geocoding searches over the shared place data and
 * checks their filters, order, paging and refusals. A search only queues its answer: the callbacks
 * run when the main run loop is drained, so each test starts its searches, calls runPending and
 * then reads the results. The answers must stay alive until that drain, because the callbacks
 * write into them. The log of asked searches is shared by all PlaceSearch objects and has to be
 * cleared before its entries are counted.
 */
#include "platform/services/PlaceSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/RunLoop.h"

namespace {

using core::RunLoop;
using namespace services;

const Coordinate kHome{30.2745, 120.153};

// Collects what one search sends back. Both callbacks capture this, so an Answer must neither be
// moved nor go out of scope between starting the search and draining the loop. The two share one
// counter: calls == 1 means that exactly one of them ran, once, and 0 means that nothing has
// arrived yet.
template <typename Result>
struct Answer {
    int calls = 0;
    Result result{};
    std::string error;
    std::function<void(const Result&)> done() {
        return [this](const Result& r) {
            ++calls;
            result = r;
        };
    }
    PlaceSearch::ErrorCallback failed() {
        return [this](const std::string& message) {
            ++calls;
            error = message;
        };
    }
};

TEST(PlaceData, PlacesCarryTheirAreasAndTheDefaultPositionLiesInHangzhou) {
    const auto& data = PlaceData::shared();
    // A floor on the amount of data, without which the loop below would pass on an empty list.
    ASSERT_GT(data.places().size(), 60u);
    for (const auto& place : data.places()) {
        EXPECT_FALSE(place.uid.empty());
        EXPECT_FALSE(place.adname.empty()) << place.uid;
        EXPECT_FALSE(place.cityname.empty()) << place.uid;
        EXPECT_FALSE(place.pname.empty()) << place.uid;
        EXPECT_EQ(place.typecode.size(), 6u) << place.uid;
    }
    // The default position must resolve to Hangzhou, since the searches below start from a point
    // in that city and expect its names and codes.
    const auto address = data.reverseGeocode(data.defaultPosition(), 1000);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->city, "杭州市");
    EXPECT_EQ(address->citycode, "0571");
    EXPECT_EQ(address->province, "浙江省");
    EXPECT_FALSE(data.reverseGeocode({0.0, 0.0}, 1000)) << "the middle of the ocean has no address";
}

TEST(PlaceSearch, AroundSearchPagesThroughEveryPlaceOnceByDistance) {
    PlaceSearch search;
    AroundSearchRequest request;
    request.location = kHome;
    request.types = "1203";  // residential communities
    request.radius = 10000;
    request.sortrule = 0;
    request.offset = 10;

    std::vector<Place> all;
    int total = -1;
    // Pages count from 1 and the first empty page ends the loop. With 25 matches, pages 1 to 3
    // would bring 10, 10 and 5 places and page 4 none. Nine pages hold 90 places at most, so data
    // with more matches than that fails the comparison with total below.
    for (request.page = 1; request.page < 10; ++request.page) {
        Answer<PlaceSearchResult> answer;
        search.aroundSearch(request, answer.done(), answer.failed());
        EXPECT_EQ(answer.calls, 0) << "answers come on the main loop";
        RunLoop::main().runPending();
        ASSERT_EQ(answer.calls, 1);
        // count is the number of matches over all pages, not the size of this page, which is why
        // it can exceed the offset of 10.
        total = answer.result.count;
        if (answer.result.pois.empty()) break;
        EXPECT_LE(answer.result.pois.size(), 10u);
        all.insert(all.end(), answer.result.pois.begin(), answer.result.pois.end());
    }
    ASSERT_GT(total, 20) << "more than two pages";
    EXPECT_EQ(static_cast<int>(all.size()), total);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < all.size(); ++i) {
        ids.insert(all[i].uid);
        EXPECT_EQ(all[i].typecode.substr(0, 4), "1203");
        EXPECT_LE(all[i].distance, 10000);
        // Equal distances are allowed; only a step back towards the centre is an error. As all
        // joins the pages in order, this also covers the seam between two pages.
        if (i > 0) EXPECT_LE(all[i - 1].distance, all[i].distance);
        // The reported distance is compared with one computed afresh, with a metre to spare for
        // rounding.
        EXPECT_NEAR(static_cast<double>(all[i].distance), distanceInMeters(kHome, all[i].location), 1.0);
    }
    // The set keeps one copy of each uid, so a place returned twice makes it smaller than the
    // list.
    EXPECT_EQ(ids.size(), all.size()) << "no place on two pages";
}

TEST(PlaceSearch, KeywordsAndTypesNarrowTheAnswer) {
    PlaceSearch search;
    struct Case {
        std::string keywords, types;
        int radius;
    };
    // A bar separates alternatives, of which one match is enough. Types match as prefixes of the
    // six-digit typecode: "1201|14" takes any code starting with 1201 as well as any starting with
    // 14.
    for (const Case& c : {Case{"苑", "", 5000}, Case{"超市|便利店", "06", 5000}, Case{"", "1201|14", 3000}}) {
        AroundSearchRequest request;
        request.location = kHome;
        request.keywords = c.keywords;
        request.types = c.types;
        request.radius = c.radius;
        request.offset = 50;
        Answer<PlaceSearchResult> answer;
        // No failure callback is passed, so a refused search would leave calls at 0 and stop the
        // test at the assertion below.
        search.aroundSearch(request, answer.done());
        RunLoop::main().runPending();
        ASSERT_EQ(answer.calls, 1);
        EXPECT_GT(answer.result.count, 0) << c.keywords << c.types;
        for (const auto& place : answer.result.pois) {
            if (c.keywords == "苑") EXPECT_NE(place.name.find("苑"), std::string::npos) << place.name;
            if (c.types == "06") EXPECT_EQ(place.typecode.substr(0, 2), "06");
            if (c.types == "1201|14")
                EXPECT_TRUE(place.typecode.rfind("1201", 0) == 0 || place.typecode.rfind("14", 0) == 0);
            EXPECT_LE(place.distance, c.radius);
        }
    }
}

TEST(PlaceSearch, KeywordSearchPrefersTheCityAndLimitsWhenAsked) {
    PlaceSearch search;
    KeywordSearchRequest request;
    request.keywords = "花园|苑|小区|家园|公寓|府";
    request.city = "宁波市";
    request.offset = 50;
    Answer<PlaceSearchResult> open, limited;
    search.keywordSearch(request, open.done());
    // The request is changed while the first search is still waiting for the loop, so that search
    // has to go by the values it was given when it was asked. Otherwise both would be limited and
    // their counts equal.
    request.cityLimit = true;
    search.keywordSearch(request, limited.done());
    RunLoop::main().runPending();
    ASSERT_GT(limited.result.count, 0);
    EXPECT_GT(open.result.count, limited.result.count);
    for (const auto& place : limited.result.pois) EXPECT_EQ(place.cityname, "宁波市");
    // The limited count tells how many places of the city exist, and that many must lead the open
    // answer: with a count of 12, entries 0 to 11. The index stays in range only while the count
    // fits on one page of 50.
    for (int i = 0; i < limited.result.count; ++i) EXPECT_EQ(open.result.pois[i].cityname, "宁波市");
}

// A name pasted with blanks around it finds what the bare name finds, in every kind of search: the blanks
// (ASCII, the ideographic space, other Unicode spaces) around each keyword do not count.
TEST(PlaceSearch, BlanksAroundTheKeywordsDoNotCount) {
    PlaceSearch search;
    const auto names = [](const PlaceSearchResult& result) {
        std::vector<std::string> out;
        for (const auto& place : result.pois) out.push_back(place.name);
        return out;
    };
    struct Case {
        std::string padded, bare;
    };
    for (const Case& c :
         {Case{" 翠苑 ", "翠苑"}, Case{"\u3000翠苑\u3000", "翠苑"}, Case{"\t翠苑一区\n", "翠苑一区"},
          Case{"\u00a0翠苑\u2003", "翠苑"}, Case{" 翠苑 | 菜场\u3000", "翠苑|菜场"}}) {
        // Four separate answers are needed because all four searches wait for the same drain
        // below.
        Answer<PlaceSearchResult> keywordPadded, keywordBare, aroundPadded, aroundBare;
        KeywordSearchRequest keyword;
        keyword.city = "杭州";
        keyword.offset = 50;
        keyword.keywords = c.padded;
        search.keywordSearch(keyword, keywordPadded.done(), keywordPadded.failed());
        keyword.keywords = c.bare;
        search.keywordSearch(keyword, keywordBare.done(), keywordBare.failed());
        AroundSearchRequest around;
        around.location = kHome;
        around.radius = 10000;
        around.offset = 50;
        around.keywords = c.padded;
        search.aroundSearch(around, aroundPadded.done(), aroundPadded.failed());
        around.keywords = c.bare;
        search.aroundSearch(around, aroundBare.done(), aroundBare.failed());
        RunLoop::main().runPending();
        const auto found = names(keywordPadded.result);
        // Requires a known place in the result, so that the comparison after it cannot pass on two
        // empty lists.
        EXPECT_NE(std::find(found.begin(), found.end(), "翠苑一区"), found.end()) << c.padded;
        EXPECT_EQ(found, names(keywordBare.result)) << c.padded;
        EXPECT_GT(aroundPadded.result.count, 0) << c.padded;
        EXPECT_EQ(names(aroundPadded.result), names(aroundBare.result)) << c.padded;
    }
    Answer<std::vector<District>> padded, blanks;
    search.districtSearch({"\u3000西湖区 ", false}, padded.done(), padded.failed());
    // Nothing is left once the blanks are gone, and that is refused through the failure callback.
    // An unknown name, by contrast, succeeds with an empty list, as the next test shows.
    search.districtSearch({" \u3000", false}, blanks.done(), blanks.failed());
    RunLoop::main().runPending();
    ASSERT_FALSE(padded.result.empty());
    EXPECT_EQ(padded.result.front().name, "西湖区");
    EXPECT_EQ(blanks.error, "INVALID_PARAMS") << "blanks alone are no keyword";
}

TEST(PlaceSearch, DistrictSearchFindsTheCentre) {
    PlaceSearch search;
    Answer<std::vector<District>> hangzhou, shanghai, nowhere;
    search.districtSearch({"杭州市", true}, hangzhou.done());
    search.districtSearch({"上海市", true}, shanghai.done());
    search.districtSearch({"不存在", true}, nowhere.done());
    RunLoop::main().runPending();
    ASSERT_FALSE(hangzhou.result.empty());
    EXPECT_EQ(hangzhou.result.front().adcode, "330100");
    EXPECT_NEAR(hangzhou.result.front().center.latitude, 30.27, 0.01);
    ASSERT_FALSE(shanghai.result.empty());
    EXPECT_EQ(shanghai.result.front().level, "city");
    // The result starts out empty, so only the call count tells an answer of no districts from no
    // answer at all.
    EXPECT_EQ(nowhere.calls, 1);
    EXPECT_TRUE(nowhere.result.empty());
}

TEST(PlaceSearch, InvalidSettingsAndDroppedClientsAreHandled) {
    // The log outlives single clients and tests; clearing it makes the two entries counted at the
    // end those of this test.
    PlaceSearch::asked().clear();
    Answer<PlaceSearchResult> bad;
    {
        PlaceSearch search;
        AroundSearchRequest request;
        request.location = kHome;
        request.offset = 0;
        search.aroundSearch(request, bad.done(), bad.failed());
        RunLoop::main().runPending();
        EXPECT_EQ(bad.error, "INVALID_PARAMS");
    }
    Answer<PlaceSearchResult> dropped;
    {
        // The client is destroyed with its answer still queued, before the loop runs. The Answer
        // is declared outside the block so that its counter can still be read afterwards.
        PlaceSearch gone;
        gone.aroundSearch({kHome}, dropped.done(), dropped.failed());
    }
    RunLoop::main().runPending();
    EXPECT_EQ(dropped.calls, 0) << "a client that went away answers nothing";
    // Both searches are logged, the refused one and the abandoned one, so an entry is made
    // whatever becomes of the answer. Entry 0 is the refused one, with its offset of 0.
    ASSERT_EQ(PlaceSearch::asked().size(), 2u);
    EXPECT_EQ(PlaceSearch::asked()[0]["search"], "around");
    EXPECT_EQ(PlaceSearch::asked()[0]["offset"], 0);
}

TEST(PlaceSearch, ReverseGeocodingListsNearbyPlacesOnlyWhenExtended) {
    PlaceSearch search;
    Answer<std::optional<ReGeocode>> base, extended, ocean;
    search.reGeocodeSearch({kHome, 10000, false}, base.done());
    search.reGeocodeSearch({kHome, 10000, true}, extended.done());
    search.reGeocodeSearch({{0, 0}, 1000, true}, ocean.done());
    RunLoop::main().runPending();
    ASSERT_TRUE(base.result && extended.result);
    EXPECT_EQ(base.result->citycode, "0571");
    EXPECT_TRUE(base.result->pois.empty());
    ASSERT_FALSE(extended.result->pois.empty());
    // The request asked for 10000. Looking at the last place alone covers the whole list only if
    // the nearest come first.
    EXPECT_LE(extended.result->pois.back().distance, 3000) << "the service looks 3000 m around at most";
    // Having no address is a successful answer holding an empty optional; the call count shows
    // that it did arrive.
    EXPECT_EQ(ocean.calls, 1);
    EXPECT_FALSE(ocean.result);
}

}  // namespace
