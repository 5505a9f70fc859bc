#pragma once

#include <cstdint>
#include "platform/core/Watchable.h"

// What the pop-down grid of tab titles tells its title bar.
class SCPopViewDelegate : public core::Watchable {
  public:
    ~SCPopViewDelegate() override = default;
    virtual void itemPressedWithIndex(std::int64_t index) = 0;
};
