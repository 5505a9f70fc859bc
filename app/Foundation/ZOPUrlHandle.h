#pragma once

#include <functional>
#include <string>

// The process-wide router of the application's own URLs ("quilvane://host?arguments"). Screens of every layer
// hand it in-app links; the application shell installs the routes at launch.
class ZOPUrlHandle {
  public:
    using Router = std::function<void(const std::string& url)>;

    static ZOPUrlHandle& sharedInstance();

    // Routes `url` with an animated push. Without an installed router the link is dropped (and logged).
    void handelUrl(const std::string& url);

    // Installs the routes (the application shell, at launch); an empty router removes them.
    void setRouter(Router router) { router_ = std::move(router); }

  private:
    Router router_;
};
