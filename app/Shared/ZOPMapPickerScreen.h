#pragma once

#include <functional>

#include "app/Model/ZOPPoi.h"

// The map point picker as the screens that open it see it: made through the screen registry by its class name
// with the properties "partnerId" (the shop whose delivery range decides which points are served, 0 for
// none), "hideCity" (true keeps the picker to the given city) and "city" (the archived ZOPCity to start in),
// then given the block that receives the served point the resident picked. The picker does not leave by
// itself: the block's owner pops back to where it wants to be. The location screens implement it.
class ZOPMapPickerScreen {
  public:
    using PickBlock = std::function<void(const ZOPPoi& poi)>;

    static constexpr const char* kClassName = "ZOPMapPickerViewController";

    virtual ~ZOPMapPickerScreen() = default;
    virtual void setPickBlock(PickBlock block) = 0;
};
