#pragma once

#include <cstdint>

// Told when the resident deletes a photo of the after-sale photo strip.
class ZOPAfterSalePickImageViewDelegate {
  public:
    virtual ~ZOPAfterSalePickImageViewDelegate() = default;
    // `index` counts from 0 in the strip's photos as they were before the deletion.
    virtual void pickImageViewDidDeleteImageAtIndex(std::int64_t index) = 0;
};
