#include "platform/services/MapsApp.h"

#include "platform/core/Log.h"
#include "platform/services/MapAppNotice.h"

namespace services {

MapsApp& MapsApp::shared() {
    static MapsApp app;
    return app;
}

bool MapsApp::openMapsWithItems(const std::vector<MapItem>& items, const nlohmann::json& launchOptions) {
    QV_LOG_INFO("Maps opened with {} places, {}", items.size(), launchOptions.dump());
    openings_.push_back({items, launchOptions});
    // The route leads to the last place.
    std::string destination;
    if (!items.empty()) {
        const MapItem& end = items.back();
        destination = end.isCurrentLocation ? std::string() : end.name;
    }
    MapAppNotice::show(kAppName, destination);
    return true;
}

}  // namespace services
