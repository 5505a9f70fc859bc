/*
 * Reads a list of URL schemes from the settings and registers a handler for each, which logs the
 * URL, shows a notice and reports it as handled.
 */
#include "platform/services/InstalledMapApps.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/MapAppNotice.h"

namespace services {

void InstalledMapApps::installFromSettings() {
    std::vector<std::string> schemes;
    const auto listed = core::Settings::shared().json(kSettingsKey);
    if (listed.is_array()) {
        for (const auto& scheme : listed) {
            // Entries that are not strings are skipped before get<std::string>() could throw on
            // them.
            if (scheme.is_string() && !scheme.get<std::string>().empty())
                schemes.push_back(scheme.get<std::string>());
        }
    }
    install(schemes);
}

void InstalledMapApps::install(const std::vector<std::string>& schemes) {
    for (const auto& scheme : schemes) {
        // The scheme is captured by value because the handler outlives this loop.
        core::Application::shared().registerHandler(scheme, [scheme](const core::Url& url) {
            QV_LOG_INFO("{} map app opened: {}", scheme, url.string());
            MapAppNotice::show(MapAppNotice::appName(scheme), MapAppNotice::destination(url));
            return true;
        });
    }
}

}  // namespace services
