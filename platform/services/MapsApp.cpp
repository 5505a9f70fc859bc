#include "platform/services/MapsApp.h"

#include "platform/core/Log.h"

namespace services {

MapsApp& MapsApp::shared() {
    static MapsApp app;
    return app;
}

bool MapsApp::openMapsWithItems(const std::vector<MapItem>& items, const nlohmann::json& launchOptions) {
    QV_LOG_INFO("Maps opened with {} places, {}", items.size(), launchOptions.dump());
    openings_.push_back({items, launchOptions});
    return true;
}

}  // namespace services
