/*
 * Builds the link that opens directions to a destination in a map app or on the web. urlForApp
 * compares the sheet title with the names in CheckInstalledMapAPP and writes that app's own scheme
 * and parameters. Google and Amap get the GCJ-02 point, Baidu the BD-09 one, so the caller fills
 * in both.
 */
#include "app/Location/ZOPMapHandOff.h"

#include <cstdio>

#include "app/Location/CheckInstalledMapAPP.h"
#include "app/Location/ZOPCoordinateDatums.h"
#include "platform/core/PercentEncoding.h"

namespace {

// Valid degrees need at most 26 characters ("-90.00000000,-180.00000000"), well within the buffer;
// snprintf would cut off anything longer.
std::string pair(const services::Coordinate& point) {
    char text[64];
    std::snprintf(text, sizeof text, "%.8f,%.8f", point.latitude, point.longitude);
    return text;
}

std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

}  // namespace

std::optional<std::string> ZOPMapHandOff::urlForApp(const std::string& title, const Destination& destination,
                                                    const std::optional<services::Coordinate>& origin) {
    if (title == CheckInstalledMapAPP::kGoogleMaps) {
        std::string url = "comgooglemaps://?";
        if (origin) url += "saddr=" + pair(*origin) + "&";
        return url + "daddr=" + pair(destination.gcj) + "&directionsmode=transit";
    }
    if (title == CheckInstalledMapAPP::kAmap) {
        // The address is free text: unencoded, an "&" in it would end poiname early. This link
        // carries no origin, even when one is known.
        return std::string("iosamap://navi?sourceApplication=") + kSourceApplication +
               "&backScheme=" + kBackScheme +
               "&poiname=" + core::percentEncode(destination.address, core::UrlCharset::Unreserved) +
               "&poiid=BGVIS&lat=" + fixed(destination.gcj.latitude) +
               "&lon=" + fixed(destination.gcj.longitude) + "&dev=1&style=2";
    }
    if (title == CheckInstalledMapAPP::kBaiduMaps) {
        std::string url = "baidumap://map/direction?";
        // The origin is expected in GCJ-02 and converted here, while the destination already comes
        // with its BD-09 form.
        if (origin) url += "origin=" + pair(gcj02ToBd09(*origin)) + "&";
        return url + "destination=" + pair(destination.bd) + "&&mode=driving";
    }
    return std::nullopt;
}

std::string ZOPMapHandOff::webDirectionsUrl(const services::Coordinate& destination) {
    return "http://maps.quilvane.com/maps?saddr=&daddr=" + pair(destination) + "&dirfl=d";
}
