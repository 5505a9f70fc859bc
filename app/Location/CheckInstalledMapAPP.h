#pragma once

#include <string>
#include <vector>

// The entries of the map hand-off sheet: the system Maps app, each installed map app, the in-app route.
class CheckInstalledMapAPP {
  public:
    static constexpr const char* kAppleMaps = "苹果地图";
    static constexpr const char* kGoogleMaps = "google地图";
    static constexpr const char* kAmap = "高德地图";
    static constexpr const char* kBaiduMaps = "百度地图";
    static constexpr const char* kShowRoute = "显示路线";

    // "苹果地图", the apps whose URL the system can open (google, 高德, 百度 in that order), "显示路线".
    static std::vector<std::string> checkHasOwnApp();
};
