#include "platform/ui/refresh/RefreshComponent.h"

#include "platform/ui/lists/ScrollView.h"

namespace ui {

RefreshComponent::RefreshComponent() {
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

RefreshComponent::~RefreshComponent() {
    // The scroll view may be the one going away (and taking this control with it): then there is nothing to
    // undo. While it is being torn down it is no longer a scroll view, which the checked cast sees.
    if (auto scroll = std::dynamic_pointer_cast<ScrollView>(scrollViewOwner_.lock())) {
        scroll->removeScrollObserver(observer_);
    }
}

void RefreshComponent::prepare() {
    setAutoresizingMask(FlexibleWidth);
}

void RefreshComponent::setState(RefreshState state) {
    state_ = state;
}

void RefreshComponent::beginRefreshing() {
    if (state_ == RefreshState::Refreshing) return;
    // Outside a scroll view the control waits and refreshes once it is added to one.
    setState(scrollView_ != nullptr ? RefreshState::Refreshing : RefreshState::WillRefresh);
}

void RefreshComponent::endRefreshing() {
    setState(RefreshState::Idle);
}

void RefreshComponent::executeRefreshingCallback() {
    if (refreshingBlock_) refreshingBlock_();
}

void RefreshComponent::layoutSubviews() {
    View::layoutSubviews();
    placeSubviews();
}

void RefreshComponent::willMoveToSuperview(View* newSuperview) {
    View::willMoveToSuperview(newSuperview);
    if (scrollView_ != nullptr) {
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(scrollViewOwner_.lock())) {
            willDetach();
            scroll->removeScrollObserver(observer_);
        }
        scrollView_ = nullptr;
        scrollViewOwner_.reset();
    }
}

void RefreshComponent::didMoveToSuperview() {
    View::didMoveToSuperview();
    auto* scroll = dynamic_cast<ScrollView*>(superview());
    if (scroll == nullptr) return;
    scrollView_ = scroll;
    scrollViewOwner_ = scroll->weak_from_this();
    scrollViewOriginalInset_ = scroll->contentInset();
    Rect f = frame();
    f.origin.x = 0;
    f.size.width = scroll->bounds().width();
    setFrame(f);
    scroll->setAlwaysBounceVertical(true);
    observer_ = scroll->addScrollObserver([this](ScrollView&, ScrollView::ScrollEvent event) {
        switch (event) {
            case ScrollView::ScrollEvent::Scrolled:
                scrollViewContentOffsetDidChange();
                break;
            case ScrollView::ScrollEvent::ContentSizeChanged:
                scrollViewContentSizeDidChange();
                break;
            case ScrollView::ScrollEvent::DragEnded:
                scrollViewDidEndDragging();
                break;
        }
    });
    didAttach();
    if (state_ == RefreshState::WillRefresh) setState(RefreshState::Refreshing);
}

}  // namespace ui
