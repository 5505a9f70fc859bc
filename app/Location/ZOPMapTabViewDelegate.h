#pragma once

#include <cstdint>

// Told which tab of a ZOPMapTabView was chosen.
class ZOPMapTabViewDelegate {
  public:
    virtual ~ZOPMapTabViewDelegate() = default;
    virtual void ZOPMapTabDidSelectAtIndex(std::int64_t index) = 0;
};
