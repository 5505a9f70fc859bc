#pragma once

#include <cstdint>

// What a paged tab title bar tells its owner.
class SCNavTabBarDelegate {
  public:
    virtual ~SCNavTabBarDelegate() = default;
    // A title or an entry of the pop-down grid was chosen.
    virtual void itemDidSelectedWithIndex(std::int64_t index) = 0;
    // The arrow was tapped: the grid opens (or closes) and is `height` points high.
    virtual void shouldPopNavgationItemMenu(bool pop, double height) = 0;
};
