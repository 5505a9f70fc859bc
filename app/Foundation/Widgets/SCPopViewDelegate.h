#pragma once

#include <cstdint>

// What the pop-down grid of tab titles tells its title bar.
class SCPopViewDelegate {
  public:
    virtual ~SCPopViewDelegate() = default;
    virtual void itemPressedWithIndex(std::int64_t index) = 0;
};
