#pragma once

#include <functional>

#include "app/Model/ZOPPoi.h"

// The map point picker as the other subsystems see it: made through the screen registry by its class name
// with the properties "city" (a city, as its archive or its server record), "partnerId" (the shop whose
// delivery area decides; 0 for none) and "hideCity" (true: only places in the stored city, no city switch).
// The caller then gives it the pick block, which receives each accepted point; the picker never closes
// itself.
class ZOPMapPickerScreen {
  public:
    using PickBlock = std::function<void(const ZOPPoi& poi)>;

    static constexpr const char* kClassName = "ZOPMapPickerViewController";

    virtual ~ZOPMapPickerScreen() = default;
    virtual void setPickBlock(PickBlock block) = 0;
};
