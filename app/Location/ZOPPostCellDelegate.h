#pragma once

#include <memory>

class ZOPPackage;

// What the buttons of a parcel row ask of the parcel station.
class ZOPPostCellDelegate {
  public:
    virtual ~ZOPPostCellDelegate() = default;
    // "联系管家" on a parcel being delivered.
    virtual void contactSteward(const std::shared_ptr<ZOPPackage>& post) = 0;
    // "预约上门" on a parcel waiting at the station.
    virtual void yuyue(const std::shared_ptr<ZOPPackage>& post) = 0;
    // "确认收货".
    virtual void signPackage(const std::shared_ptr<ZOPPackage>& post) = 0;
};
