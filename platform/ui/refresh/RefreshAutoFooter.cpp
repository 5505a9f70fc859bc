#include "platform/ui/refresh/RefreshAutoFooter.h"

#include "platform/ui/lists/ScrollView.h"

namespace ui {

void RefreshAutoFooter::didAttach() {
    ScrollView* scroll = scrollView();
    EdgeInsets inset = scroll->contentInset();
    inset.bottom += frame().height();
    scroll->setContentInset(inset);
    scrollViewContentSizeDidChange();
}

void RefreshAutoFooter::willDetach() {
    ScrollView* scroll = scrollView();
    EdgeInsets inset = scroll->contentInset();
    inset.bottom -= frame().height();
    scroll->setContentInset(inset);
}

void RefreshAutoFooter::placeSubviews() {
    RefreshFooter::placeSubviews();
    scrollViewContentSizeDidChange();
}

void RefreshAutoFooter::scrollViewContentSizeDidChange() {
    ScrollView* scroll = scrollView();
    if (scroll == nullptr) return;
    Rect f = frame();
    f.origin.y = scroll->contentSize().height;
    setFrame(f);
}

bool RefreshAutoFooter::contentFillsScrollView() const {
    const ScrollView* scroll = scrollView();
    return scroll->contentInset().top + scroll->contentSize().height > scroll->bounds().height();
}

void RefreshAutoFooter::scrollViewContentOffsetDidChange() {
    ScrollView* scroll = scrollView();
    if (scroll == nullptr || state() != RefreshState::Idle || !automaticallyRefresh_ || frame().y() == 0)
        return;
    if (!contentFillsScrollView()) return;
    // The whole footer has come into view.
    const double threshold =
        scroll->contentSize().height - scroll->bounds().height() + scroll->contentInset().bottom;
    if (scroll->contentOffset().y >= threshold) beginRefreshing();
}

void RefreshAutoFooter::scrollViewDidEndDragging() {
    ScrollView* scroll = scrollView();
    if (scroll == nullptr || state() != RefreshState::Idle || !automaticallyRefresh_) return;
    const double offsetY = scroll->contentOffset().y;
    if (!contentFillsScrollView()) {
        if (offsetY > -scroll->contentInset().top) beginRefreshing();  // a drag upwards on a short list
    } else if (offsetY >=
               scroll->contentSize().height + scroll->contentInset().bottom - scroll->bounds().height()) {
        beginRefreshing();
    }
}

void RefreshAutoFooter::setState(RefreshState newState) {
    const RefreshState old = state();
    if (old == newState) return;
    RefreshFooter::setState(newState);
    if (newState == RefreshState::Refreshing) executeRefreshingCallback();
}

}  // namespace ui
