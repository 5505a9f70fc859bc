#pragma once

#include "platform/core/Watchable.h"
#include "platform/ui/geometry/Point.h"

namespace ui {

class ScrollView;

// Told as a scroll view moves; every operation is optional.
class ScrollViewDelegate : public core::Watchable {
  public:
    ~ScrollViewDelegate() override = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // `target` is where the scroll view will come to rest; the delegate may move it.
    virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/, Point& /*target*/) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    virtual bool scrollViewShouldScrollToTop(ScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView&) {}
};

}  // namespace ui
