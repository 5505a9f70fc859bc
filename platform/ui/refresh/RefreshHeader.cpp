/*
 * Turns scroll motion into refresh states and keeps the scroll view's top inset in step with them.
 * While the finger drags, offset changes switch the state between idle and pulling; letting go in
 * the pulling state starts the refresh. Entering the refreshing state grows the inset and
 * schedules the block, and returning to idle takes the same height off again and stores the time.
 * The inset saved while no refresh runs is the base for that growth.
 */
#include "platform/ui/refresh/RefreshHeader.h"

#include "platform/core/MainQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/lists/ScrollView.h"

namespace ui {

std::optional<double> RefreshHeader::lastUpdatedTime() const {
    // With a key the member is bypassed, so a refresh finished by another header of the same key
    // shows here too; a stored value that is not a number counts as none.
    if (lastUpdatedTimeKey_.empty()) return lastUpdatedTime_;
    const auto stored = core::UserDefaults::standard().object(lastUpdatedTimeKey_);
    if (!stored || !stored->is_number()) return std::nullopt;
    return stored->get<double>();
}

void RefreshHeader::prepare() {
    RefreshComponent::prepare();
    Rect f = frame();
    f.size.height = kHeight;
    setFrame(f);
}

void RefreshHeader::placeSubviews() {
    RefreshComponent::placeSubviews();
    Rect f = frame();
    f.origin.y = -f.height();
    setFrame(f);
}

void RefreshHeader::scrollViewContentOffsetDidChange() {
    ScrollView* scroll = scrollView();
    // During a refresh the inset already includes the header's height, so saving it as the
    // original would add that height twice.
    if (scroll == nullptr || state() == RefreshState::Refreshing) return;
    scrollViewOriginalInset_ = scroll->contentInset();
    const double offsetY = scroll->contentOffset().y;
    const double happenOffsetY = -scrollViewOriginalInset_.top;
    if (offsetY > happenOffsetY) return;
    // With a top inset of 64 and a height of 54, the header starts to show at offset -64 and is
    // fully out at -118; offset -91 gives 0.5. Exactly -118 still counts as idle, since pulling
    // needs an offset below it.
    const double pullingOffsetY = happenOffsetY - frame().height();
    setPullingPercent((happenOffsetY - offsetY) / frame().height());
    if (scroll->isDragging()) {
        if (state() == RefreshState::Idle && offsetY < pullingOffsetY) {
            setState(RefreshState::Pulling);
        } else if (state() == RefreshState::Pulling && offsetY >= pullingOffsetY) {
            setState(RefreshState::Idle);
        }
    }
}

void RefreshHeader::scrollViewDidEndDragging() {
    if (state() != RefreshState::Pulling) return;
    // The finger has just let go: the scroll view settles against the grown inset on its own.
    releasing_ = true;
    beginRefreshing();
    releasing_ = false;
}

void RefreshHeader::setState(RefreshState newState) {
    const RefreshState old = state();
    if (old == newState) return;
    RefreshComponent::setState(newState);
    ScrollView* scroll = scrollView();
    if (scroll == nullptr) return;
    if (newState == RefreshState::Idle && old == RefreshState::Refreshing) {
        lastUpdatedTime_ = core::RunLoop::main().epochSeconds();
        if (!lastUpdatedTimeKey_.empty())
            core::UserDefaults::standard().set(lastUpdatedTimeKey_, *lastUpdatedTime_);
        // Subtracts from the current inset, not the saved one, so changes made to it during the
        // refresh survive.
        EdgeInsets inset = scroll->contentInset();
        inset.top -= frame().height();
        scroll->setContentInset(inset);
        scrollViewOriginalInset_ = inset;
        setPullingPercent(0.0);
        // With the inset back from 118 to 64, content resting at -118 lies beyond the new edge and
        // scrolls to -64; under a finger it is left alone.
        if (!scroll->isDragging() && scroll->contentOffset().y < -inset.top) {
            scroll->setContentOffset(Point(scroll->contentOffset().x, -inset.top), true);
        }
    } else if (newState == RefreshState::Refreshing) {
        EdgeInsets inset = scrollViewOriginalInset_;
        inset.top += frame().height();
        scroll->setContentInset(inset);
        if (!releasing_) {
            scroll->setContentOffset(Point(scroll->contentOffset().x, -inset.top), true);
        }
        // The weak pointer keeps the pending call from holding the header alive, and the state
        // check skips the block when the refresh has ended before the delay is over.
        auto weak = std::weak_ptr<View>(sharedFromThis());
        core::MainQueue::after(kFastAnimationDuration, [weak] {
            auto self = std::static_pointer_cast<RefreshHeader>(weak.lock());
            if (self && self->state() == RefreshState::Refreshing) self->executeRefreshingCallback();
        });
    }
}

}  // namespace ui
