#pragma once

#include "platform/ui/geometry/Rect.h"

namespace ui {
class ScrollView;
class View;
}  // namespace ui

namespace host {

// The views a scroll view keeps in sight over its own content as it scrolls (a plain table's section header
// pinned at its top while its rows pass under it): what they hide of the content shown.
class PinnedOver {
  public:
    // Whether `child`, a subview of `scroller`, is held away from its place among the rows to stay in sight.
    static bool isPinned(const ui::ScrollView& scroller, const ui::View& child);
    // `rect` (window points, a part of what `scroller` shows) less what the views pinned over the content of
    // `scroller` hide of it at its top or foot, where they lie in front of `view`: a view inside a pinned one
    // is hidden by none.
    static ui::Rect outside(const ui::ScrollView& scroller, const ui::View& view, const ui::Rect& rect);
    // Scrolls the scroll views around `view`, within their range, so that no view they pin over their
    // content lies over it; whether one moved.
    static bool bringOut(ui::View& view);
};

}  // namespace host
