/*
 * Turns a map app's scheme and URL into the text of an alert and shows it. The three steps are
 * independent, and the caller joins them by passing the name and the destination to show().
 */
#include "platform/services/MapAppNotice.h"

#include <utility>

#include "platform/core/Url.h"
#include "platform/ui/feedback/AlertView.h"

namespace services {

std::string MapAppNotice::appName(const std::string& scheme) {
    if (scheme == "iosamap") return "高德地图";
    if (scheme == "baidumap") return "百度地图";
    if (scheme == "comgooglemaps") return "谷歌地图";
    return scheme;
}

std::string MapAppNotice::destination(const core::Url& url) {
    // The named place first, then the route's end as the apps write it.
    for (const char* key : {"poiname", "daddr", "destination"}) {
        // An empty value counts as absent, so "poiname=&daddr=A" leads to "A".
        if (auto value = url.queryValue(key); value && !value->empty()) return *value;
    }
    const auto lat = url.queryValue("lat");
    const auto lon = url.queryValue("lon");
    // Half a position is no destination; both values must be there, joined as "lat,lon".
    if (lat && lon && !lat->empty() && !lon->empty()) return *lat + "," + *lon;
    return {};
}

std::shared_ptr<ui::AlertView> MapAppNotice::show(const std::string& app, const std::string& destination) {
    std::string message = kNoDestination;
    if (!destination.empty()) {
        message = kRouteFormat;
        // The format must contain "%@": without it find() returns npos and replace() throws.
        message.replace(message.find("%@"), 2, destination);
    }
    auto alert = std::make_shared<ui::AlertView>(app, std::move(message), kOkTitle);
    alert->show();
    return alert;
}

}  // namespace services
