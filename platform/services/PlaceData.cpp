/*
 * Loads districts, streets and places from a bundled JSON file and answers lookups on them in
 * memory. load reads the districts first, because each place takes its city and province names
 * from them through district and cityOf. reverseGeocode builds on the same helpers: it finds the
 * nearest district centre, climbs to city and province, then gathers the places around the point
 * and words an address from the closest. Lookups return pointers into districts_, valid only while
 * that list is unchanged.
 */
#include "platform/services/PlaceData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"

namespace services {

namespace {

// The two numbers are passed on in the file's order, without a swap; anything but a pair of
// numbers gives a default Coordinate.
Coordinate coordinateOf(const nlohmann::json& pair) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) return {};
    return {pair[0].get<double>(), pair[1].get<double>()};
}

std::string text(const nlohmann::json& record, const char* key) {
    return record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : "";
}

}  // namespace

const PlaceData& PlaceData::shared() {
    static const PlaceData data = load(core::Bundle::main().pathForResource("places/places.json"));
    return data;
}

PlaceData PlaceData::load(const std::string& path) {
    PlaceData data;
    const auto bytes = core::AtomicFile::read(path);
    // With exceptions turned off, parse returns a discarded value for bad JSON. That is no object,
    // and neither is the null used for an unreadable file, so one test below covers both.
    const auto root = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
    if (!root.is_object()) {
        QV_LOG_ERROR("place data missing or damaged: {}", path);
        // The empty data is still usable: district lookups give null and reverseGeocode gives
        // nullopt.
        return data;
    }
    if (const auto& position = root.value("defaultPosition", nlohmann::json::object());
        position.is_object()) {
        data.defaultPosition_ = {position.value("latitude", 0.0), position.value("longitude", 0.0)};
    }
    for (const auto& record : root.value("districts", nlohmann::json::array())) {
        data.districts_.push_back({text(record, "adcode"), text(record, "name"), text(record, "level"),
                                   text(record, "citycode"), text(record, "parent"),
                                   coordinateOf(record.value("center", nlohmann::json()))});
    }
    for (const auto& record : root.value("streets", nlohmann::json::array())) {
        Street street{text(record, "name"), {}};
        for (const auto& point : record.value("points", nlohmann::json::array()))
            street.points.push_back(coordinateOf(point));
        data.streets_.push_back(std::move(street));
    }
    for (const auto& record : root.value("places", nlohmann::json::array())) {
        Place place;
        place.uid = text(record, "uid");
        place.name = text(record, "name");
        place.type = text(record, "type");
        place.typecode = text(record, "typecode");
        place.address = text(record, "address");
        place.location = coordinateOf(record.value("location", nlohmann::json()));
        place.tel = text(record, "tel");
        place.adcode = text(record, "adcode");
        // A place stores only its adcode; the names come from the district list. If a step of the
        // climb finds no record, the fields from there on stay empty.
        if (const District* area = data.district(place.adcode)) {
            place.adname = area->name;
            place.citycode = area->citycode;
            if (const District* city = data.cityOf(*area)) {
                place.cityname = city->name;
                if (const District* province = data.district(city->parent)) {
                    place.pcode = province->adcode;
                    place.pname = province->name;
                }
            }
        }
        data.places_.push_back(std::move(place));
    }
    return data;
}

const District* PlaceData::district(const std::string& adcode) const {
    // Records without a parent carry "" there, and an empty code must not match a district whose
    // own code is missing.
    if (adcode.empty()) return nullptr;
    const auto found = std::find_if(districts_.begin(), districts_.end(),
                                    [&](const District& d) { return d.adcode == adcode; });
    return found == districts_.end() ? nullptr : &*found;
}

// A city is its own answer, and a district goes up to its parent. Any other level, such as a
// province, goes down to the first city in file order that names it as parent; null if there is
// none.
const District* PlaceData::cityOf(const District& area) const {
    if (area.level == "city") return &area;
    if (area.level == "district") return district(area.parent);
    const auto found = std::find_if(districts_.begin(), districts_.end(), [&](const District& d) {
        return d.level == "city" && d.parent == area.adcode;
    });
    return found == districts_.end() ? nullptr : &*found;
}

const District* PlaceData::nearestDistrict(const Coordinate& point, double maxMeters) const {
    const District* best = nullptr;
    // Starting from the limit makes it part of the comparison: with 5000, centres at 6000, 3000
    // and 2000 metres give the last. The limit itself still counts, and of two equal distances the
    // later record wins.
    double bestDistance = maxMeters;
    for (const auto& area : districts_) {
        if (area.level != "district") continue;
        // Distance is measured to the district's centre, not its border, so a point near an edge
        // can be given to the neighbouring district.
        const double distance = distanceInMeters(point, area.center);
        if (distance <= bestDistance) {
            best = &area;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<ReGeocode> PlaceData::reverseGeocode(const Coordinate& point, double radius) const {
    const District* area = nearestDistrict(point);
    // Without a district within the default limit there is no result at all, even if places lie
    // close by.
    if (!area) return std::nullopt;
    ReGeocode result;
    result.country = "中国";
    result.district = area->name;
    result.adcode = area->adcode;
    result.citycode = area->citycode;
    if (const District* city = cityOf(*area)) {
        result.city = city->name;
        if (const District* province = district(city->parent)) result.province = province->name;
    }
    for (const auto& place : places_) {
        const double distance = distanceInMeters(point, place.location);
        // The exact distance is compared, before rounding: with a radius of 100, a place at 100.3
        // metres is left out although it would round to 100.
        if (distance > radius) continue;
        Place nearby = place;
        // Adding 0.5 before the cut rounds to whole metres: 12.4 becomes 12 and 12.5 becomes 13.
        // The copy is changed, not the shared record.
        nearby.distance = static_cast<std::int64_t>(distance + 0.5);
        result.pois.push_back(std::move(nearby));
    }
    // Sorting uses the rounded metres, so 12.6 and 13.4 tie at 13; the stable sort then keeps
    // their file order, which decides the place that names the address.
    std::stable_sort(result.pois.begin(), result.pois.end(),
                     [](const Place& a, const Place& b) { return a.distance < b.distance; });
    if (!result.pois.empty()) {
        const Place& nearest = result.pois.front();
        result.poiName = nearest.name;
        // The address is cut at its first ASCII digit: "文三路478号" gives the street "文三路" and the
        // number "478号". In UTF-8 such a digit is never part of a longer character, so the cut
        // splits none.
        const auto digit = nearest.address.find_first_of("0123456789");
        result.street = nearest.address.substr(0, digit);
        // Without a digit the whole address is the street; the test is needed because substr
        // throws when it starts at npos.
        result.number = digit == std::string::npos ? "" : nearest.address.substr(digit);
    }
    // Where city and province share a name, as in "北京市", it is written once. Parts that were not
    // found are empty and simply drop out.
    result.formattedAddress = result.province + (result.city == result.province ? "" : result.city) +
                              result.district + result.street + result.number + result.poiName;
    return result;
}

}  // namespace services
