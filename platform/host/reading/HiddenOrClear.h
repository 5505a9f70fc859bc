#pragma once

#include "platform/ui/views/View.h"

namespace host {

// Whether `view` shows nothing of itself: hidden, or drawn so nearly transparent (below a hundredth) that
// nothing of it is seen. Such a view is neither read, nor reached by the keys, nor pressed, nor a title of
// what lies beside it; a touch passes it by in the same way (View::hitTest).
inline bool hiddenOrClear(const ui::View& view) {
    return view.isHidden() || view.alpha() < 0.01;
}

}  // namespace host
