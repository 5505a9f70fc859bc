#pragma once

#include "platform/core/Watchable.h"

class DTTabBar;

// Told of taps on the custom tab bar's items; both optional.
class DTTabBarDelegate : public core::Watchable {
  public:
    ~DTTabBarDelegate() override = default;
    // An item was tapped or long-pressed.
    virtual void tabBarDidSelectAtIndex(DTTabBar& /*bar*/, int /*index*/) {}
    // An item was double-tapped.
    virtual void tabBarDidDoubleSelectAtIndex(DTTabBar& /*bar*/, int /*index*/) {}
};
