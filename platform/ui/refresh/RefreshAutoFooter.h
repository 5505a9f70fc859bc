#pragma once

#include "platform/ui/refresh/RefreshFooter.h"

namespace ui {

// The footer that sits right after the scroll view's content (its bottom inset grows by the footer's height)
// and loads more on its own: when the resident scrolls so far that the whole footer is in view, or, on a list
// shorter than the screen, lets go of a drag upwards.
class RefreshAutoFooter : public RefreshFooter {
  public:
    bool automaticallyRefresh() const { return automaticallyRefresh_; }
    void setAutomaticallyRefresh(bool automatic) { automaticallyRefresh_ = automatic; }

    void placeSubviews() override;
    void setState(RefreshState state) override;

  protected:
    void didAttach() override;
    void willDetach() override;
    void scrollViewContentOffsetDidChange() override;
    void scrollViewContentSizeDidChange() override;
    void scrollViewDidEndDragging() override;

  private:
    bool contentFillsScrollView() const;
    bool automaticallyRefresh_ = true;
};

}  // namespace ui
