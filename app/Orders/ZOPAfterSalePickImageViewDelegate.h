#pragma once

#include <cstdint>
#include "platform/core/Watchable.h"

// Told when the resident deletes a photo of the after-sale photo strip.
class ZOPAfterSalePickImageViewDelegate : public core::Watchable {
  public:
    ~ZOPAfterSalePickImageViewDelegate() override = default;
    // `index` counts from 0 in the strip's photos as they were before the deletion.
    virtual void pickImageViewDidDeleteImageAtIndex(std::int64_t index) = 0;
};
