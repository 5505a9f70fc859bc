#pragma once

#include <memory>
#include <string>

namespace core {
class Url;
}

namespace ui {
class AlertView;
}

namespace services {

// What a stand-in map app shows once it is handed a route: a notice over the key window naming the app and
// where the route leads, so that the resident sees the hand-off happen.
class MapAppNotice {
  public:
    static constexpr const char* kRouteFormat = "已开始导航到 %@";
    static constexpr const char* kNoDestination = "已收到导航请求";
    static constexpr const char* kOkTitle = "好";

    // The app's name for a URL scheme ("iosamap" reads "高德地图"); an unknown scheme names itself.
    static std::string appName(const std::string& scheme);
    // Where a map app's URL leads: the place's name when it gives one, else its coordinates; empty when it
    // says neither.
    static std::string destination(const core::Url& url);
    // Shows the notice (an empty destination shows kNoDestination).
    static std::shared_ptr<ui::AlertView> show(const std::string& app, const std::string& destination);
};

}  // namespace services
