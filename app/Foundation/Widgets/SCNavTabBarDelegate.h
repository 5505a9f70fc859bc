#pragma once

#include <cstdint>
#include "platform/core/Watchable.h"

// What a paged tab title bar tells its owner.
class SCNavTabBarDelegate : public core::Watchable {
  public:
    ~SCNavTabBarDelegate() override = default;
    // A title or an entry of the pop-down grid was chosen.
    virtual void itemDidSelectedWithIndex(std::int64_t index) = 0;
    // The arrow was tapped: the grid opens (or closes) and is `height` points high.
    virtual void shouldPopNavgationItemMenu(bool pop, double height) = 0;
};
