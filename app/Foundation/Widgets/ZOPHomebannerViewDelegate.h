#pragma once

#include <memory>

class ZOPBanner;

// Told when the resident taps a banner view; the home screens implement it.
class ZOPHomebannerViewDelegate {
  public:
    virtual ~ZOPHomebannerViewDelegate() = default;
    virtual void bannerViewTap(const std::shared_ptr<ZOPBanner>& /*banner*/) {}
};
