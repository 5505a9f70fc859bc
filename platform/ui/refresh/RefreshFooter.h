#pragma once

#include "platform/ui/refresh/RefreshComponent.h"

namespace ui {

// The base of the load-more footers: 44 points high, and able to say that the list has no more data.
class RefreshFooter : public RefreshComponent {
  public:
    static constexpr double kHeight = 44.0;

    void prepare() override;
    void endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }
    // Back to idle after the list ended (a pull-down that reloads the first page).
    void resetNoMoreData() { setState(RefreshState::Idle); }
};

}  // namespace ui
