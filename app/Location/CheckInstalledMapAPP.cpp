/*
 * Builds the map sheet's titles by asking the system which URL schemes it can open; the system
 * Maps entry stays first and the in-app route last, whatever is installed.
 */
#include "app/Location/CheckInstalledMapAPP.h"

#include "platform/core/Application.h"

std::vector<std::string> CheckInstalledMapAPP::checkHasOwnApp() {
    struct App {
        const char* title;
        const char* url;
    };
    static const App apps[] = {
        {kGoogleMaps, "comgooglemaps://"},
        {kAmap, "iosamap://navi"},
        {kBaiduMaps, "baidumap://map/"},
    };
    std::vector<std::string> titles{kAppleMaps};
    for (const auto& app : apps) {
        if (core::Application::shared().canOpenURL(std::string(app.url))) titles.emplace_back(app.title);
    }
    titles.emplace_back(kShowRoute);
    return titles;
}
