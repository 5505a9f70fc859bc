#pragma once

#include <string>
#include <vector>

namespace services {

// The map apps installed on the device, named by their URL schemes in the settings ("installedMapApps", such
// as ["iosamap", "baidumap", "comgooglemaps"]). Installing one registers its scheme with the application, so
// the application can open its URLs; the stand-in app logs each URL it is handed and shows where it leads
// (MapAppNotice).
class InstalledMapApps {
  public:
    static constexpr const char* kSettingsKey = "installedMapApps";

    static void installFromSettings();
    static void install(const std::vector<std::string>& schemes);
};

}  // namespace services
