/*
 * Answers four kinds of place query by scanning the place data the client was built on. Each
 * search first records its settings in the shared list, then checks them, filters and sorts copies
 * of the matching entries, and hands the outcome to `answer` or `refuse`. Both of these post to
 * the main loop instead of calling back directly, so a caller gets its answer after the search has
 * returned. The posted tasks hold a weak reference to `alive_`, which ties their delivery to the
 * life of the client.
 */
#include "platform/services/PlaceSearch.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/core/WhiteSpace.h"

namespace services {

namespace {

// Searches that page refuse values outside these limits; they do not clamp them.
constexpr int kMaxOffset = 50;
constexpr int kMaxRadius = 50000;

// The alternatives of a "|"-joined text. As the real service does, blanks around each (a pasted name's
// spaces, the ideographic space of a Chinese keyboard) do not count, and an alternative of blanks alone is
// none.
std::vector<std::string> alternatives(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // After a trailing bar `start` equals the size, where `substr` is still valid and gives an
    // empty part. So "cafe| bar |" yields "cafe" and "bar", and the third part is dropped.
    while (start <= text.size()) {
        const auto bar = text.find('|', start);
        std::string part = core::trimWhiteSpace(
            std::string_view(text).substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (!part.empty()) out.push_back(std::move(part));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// A code matches as a prefix: "05" accepts a place of type "050301" but not one of "060500". An
// empty list sets no condition.
bool ofTypes(const Place& place, const std::vector<std::string>& types) {
    return types.empty() || std::any_of(types.begin(), types.end(), [&](const std::string& code) {
               return place.typecode.rfind(code, 0) == 0;
           });
}

// How well a place matches the keywords: 3 exact name, 2 name holds one, 1 address or type holds one; -1
// none. Without keywords every place matches with 0.
int keywordWeight(const Place& place, const std::vector<std::string>& keywords) {
    if (keywords.empty()) return 0;
    // The best word decides, and weights are not added up: for "Park|Main", a place named "Park"
    // gets 3 whatever "Main" gives. Callers drop a place that stays at -1.
    int best = -1;
    for (const auto& word : keywords) {
        if (place.name == word)
            best = std::max(best, 3);
        else if (place.name.find(word) != std::string::npos)
            best = std::max(best, 2);
        else if (place.address.find(word) != std::string::npos || place.type.find(word) != std::string::npos)
            best = std::max(best, 1);
    }
    return best;
}

// Holds its own copy of the place, so a search can fill in a distance or move the place out
// without touching the shared data.
struct Candidate {
    Place place;
    int weight = 0;
    double distance = 0;
    bool preferred = false;  // in the asked-for city
};

// Cuts one page out of the sorted candidates, while `count` keeps the number found before the cut.
// Page 2 with an offset of 20 takes indexes 20 to 39; a page past the end is empty but still
// carries the full count. Page numbers below 1 are raised to 1 before the conversion to an
// unsigned type, where a negative value would wrap to a huge index. Callers must have checked that
// `offset` is positive.
PlaceSearchResult page(std::vector<Candidate> found, int pageNumber, int offset) {
    PlaceSearchResult result;
    result.count = static_cast<int>(found.size());
    const std::size_t first =
        static_cast<std::size_t>(std::max(pageNumber, 1) - 1) * static_cast<std::size_t>(offset);
    for (std::size_t i = first; i < found.size() && i < first + static_cast<std::size_t>(offset); ++i) {
        result.pois.push_back(std::move(found[i].place));
    }
    return result;
}

}  // namespace

// One list for the whole process, handed out by mutable reference, so it keeps growing until a
// caller clears it.
std::vector<nlohmann::json>& PlaceSearch::asked() {
    static std::vector<nlohmann::json> searches;
    return searches;
}

PlaceSearch::PlaceSearch() : PlaceSearch(PlaceData::shared()) {}

// Only a reference is kept: the data must outlive the client.
PlaceSearch::PlaceSearch(const PlaceData& data) : data_(data) {}

template <typename Result>
void PlaceSearch::answer(std::function<void(const Result&)> done, Result result) {
    // The task captures no `this`. `lock` fails once the client and its `alive_` are gone, and the
    // result is then discarded.
    core::RunLoop::main().post(
        [alive = std::weak_ptr<int>(alive_), done = std::move(done), result = std::move(result)] {
            if (alive.lock() && done) done(result);
        });
}

void PlaceSearch::refuse(ErrorCallback failed, std::string message) {
    core::RunLoop::main().post([alive = std::weak_ptr<int>(alive_), failed = std::move(failed), message] {
        if (alive.lock() && failed) failed(message);
    });
}

void PlaceSearch::aroundSearch(const AroundSearchRequest& request,
                               std::function<void(const PlaceSearchResult&)> done, ErrorCallback failed) {
    // Recorded before the check, so refused searches show up in the list too.
    asked().push_back({{"search", "around"},
                       {"latitude", request.location.latitude},
                       {"longitude", request.location.longitude},
                       {"keywords", request.keywords},
                       {"types", request.types},
                       {"radius", request.radius},
                       {"sortrule", request.sortrule},
                       {"page", request.page},
                       {"offset", request.offset},
                       {"requireExtension", request.requireExtension}});
    if (request.offset < 1 || request.offset > kMaxOffset || request.radius < 0 ||
        request.radius > kMaxRadius) {
        refuse(std::move(failed), "INVALID_PARAMS");
        return;
    }
    // A radius of 0 passes the check above and stands for the default of 3000 metres.
    const double radius = request.radius == 0 ? 3000 : request.radius;
    const auto keywords = alternatives(request.keywords);
    const auto types = alternatives(request.types);
    std::vector<Candidate> found;
    for (const auto& place : data_.places()) {
        const double distance = distanceInMeters(request.location, place.location);
        const int weight = keywordWeight(place, keywords);
        if (distance > radius || weight < 0 || !ofTypes(place, types)) continue;
        Candidate candidate{place, weight, distance, false};
        // Rounded to the nearest metre, 12.4 to 12 and 12.5 to 13. The sort below uses the
        // unrounded distance.
        candidate.place.distance = static_cast<std::int64_t>(distance + 0.5);
        found.push_back(std::move(candidate));
    }
    const bool byDistance = request.sortrule == 0;
    // Any sort rule but 0 puts weight first: an exact name at 900 metres then comes before a
    // partial one at 100. Stable sorting leaves full ties in the order of the data.
    std::stable_sort(found.begin(), found.end(), [byDistance](const Candidate& a, const Candidate& b) {
        if (!byDistance && a.weight != b.weight) return a.weight > b.weight;
        return a.distance < b.distance;
    });
    answer(std::move(done), page(std::move(found), request.page, request.offset));
}

void PlaceSearch::keywordSearch(const KeywordSearchRequest& request,
                                std::function<void(const PlaceSearchResult&)> done, ErrorCallback failed) {
    asked().push_back({{"search", "keyword"},
                       {"keywords", request.keywords},
                       {"city", request.city},
                       {"types", request.types},
                       {"cityLimit", request.cityLimit},
                       {"page", request.page},
                       {"offset", request.offset},
                       {"requireExtension", request.requireExtension}});
    const auto keywords = alternatives(request.keywords);
    // Tests the split keywords, not the raw text, so " | " counts as no keywords and needs types
    // beside it.
    if (request.offset < 1 || request.offset > kMaxOffset || (keywords.empty() && request.types.empty())) {
        refuse(std::move(failed), "INVALID_PARAMS");
        return;
    }
    const auto types = alternatives(request.types);
    // With no city asked for, every place counts as inside: `cityLimit` then excludes nothing and
    // the city part of the sort has no effect.
    const auto inCity = [&](const Place& place) {
        // A city may be named without its "市", as the server names cities.
        return request.city.empty() || place.cityname == request.city ||
               place.cityname == request.city + "市" || place.citycode == request.city ||
               place.adcode == request.city || place.adname == request.city;
    };
    std::vector<Candidate> found;
    for (const auto& place : data_.places()) {
        const int weight = keywordWeight(place, keywords);
        const bool preferred = inCity(place);
        if (weight < 0 || !ofTypes(place, types) || (request.cityLimit && !preferred)) continue;
        // The distance stays 0 because this search has no centre to measure from.
        found.push_back({place, weight, 0, preferred});
    }
    // The city outranks the weight: an address match inside it comes before an exact name
    // elsewhere.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.preferred != b.preferred) return a.preferred;
        return a.weight > b.weight;
    });
    answer(std::move(done), page(std::move(found), request.page, request.offset));
}

void PlaceSearch::districtSearch(const DistrictSearchRequest& request,
                                 std::function<void(const std::vector<District>&)> done,
                                 ErrorCallback failed) {
    asked().push_back({{"search", "district"},
                       {"keywords", request.keywords},
                       {"requireExtension", request.requireExtension}});
    // Taken as one text here; a "|" does not separate alternatives.
    const std::string keywords = core::trimWhiteSpace(request.keywords);
    if (keywords.empty()) {
        refuse(std::move(failed), "INVALID_PARAMS");
        return;
    }
    std::vector<District> exact, partial;
    for (const auto& area : data_.districts()) {
        if (area.name == keywords || area.adcode == keywords) {
            // A municipality is both a province and a city of one name: the city answers.
            if (area.level == "province" &&
                std::any_of(data_.districts().begin(), data_.districts().end(), [&](const District& d) {
                    // The city is recognised as an area that has the province as its parent and
                    // bears the same name. The province is then skipped altogether and does not
                    // land among the partial matches either.
                    return d.parent == area.adcode && d.name == area.name;
                }))
                continue;
            exact.push_back(area);
        } else if (area.name.find(keywords) != std::string::npos) {
            partial.push_back(area);
        }
    }
    exact.insert(exact.end(), partial.begin(), partial.end());
    answer(std::move(done), std::move(exact));
}

void PlaceSearch::reGeocodeSearch(const ReGeocodeSearchRequest& request,
                                  std::function<void(const std::optional<ReGeocode>&)> done,
                                  ErrorCallback failed) {
    asked().push_back({{"search", "reGeocode"},
                       {"latitude", request.location.latitude},
                       {"longitude", request.location.longitude},
                       {"radius", request.radius},
                       {"requireExtension", request.requireExtension}});
    // Only a negative radius is refused. A large one is cut down instead, so 5000 becomes 3000,
    // and 0 becomes 1000.
    if (request.radius < 0) {
        refuse(std::move(failed), "INVALID_PARAMS");
        return;
    }
    // The service looks at most 3000 metres around the point.
    const int radius = request.radius == 0 ? 1000 : std::min(request.radius, 3000);
    auto result = data_.reverseGeocode(request.location, radius);
    // Without the extension only the list of places is dropped; the address fields stay. An empty
    // optional goes to `done` as a normal answer, not to the error callback.
    if (result && !request.requireExtension) result->pois.clear();
    answer(std::move(done), std::move(result));
}

}  // namespace services
