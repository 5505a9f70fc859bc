#pragma once

// What the roots of the first three tabs may do when the resident taps their tab again while it shows only
// the root, or double-taps their tab. Both are optional.
class DTTabBarTouchProtocol {
  public:
    virtual ~DTTabBarTouchProtocol() = default;
    virtual void tabBarItemClickedInSelected() {}
    virtual void tabBarItemDoubleClicked() {}
};
