/*
 * Scrolls by moving the origin of the view's own bounds, which serves as the content offset.
 * Drags, wheel steps, animations and the motion after release all pass through setBounds(), which
 * tells the delegate and the observers when the origin changed. A drag runs from handlePan() to
 * beginDeceleration(), whose timer samples one ScrollMotion per axis until both are over. Drags,
 * wheel steps and animated scrolls call stopScrolling() first, so that two motions do not pull at
 * the same offset.
 */
#include "platform/ui/lists/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Timer.h"
#include "platform/ui/gestures/ScrollPanGestureRecognizer.h"

namespace ui {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kPagingFlingSpeed = 200.0;  // points per second that turn a page without passing half of it
// Points a drag must cover before the directional lock picks an axis.
constexpr double kLockThreshold = 10.0;
constexpr double kScrollAnimationDuration = 0.3;
// How long the wheel stays still before its scroll counts as ended.
constexpr double kWheelRest = 0.2;

// Whether the wheel may move the content along one axis by `delta`: the content is longer than the view
// that way and has room left in the wheel's direction.
bool wheelRoom(double delta, double at, double low, double high) {
    return high > low && ((delta > 0.0 && at < high) || (delta < 0.0 && at > low));
}

// Where a paging view goes along one axis for the wheel's movement `delta`: one page on once the movement
// since the last turn, in one direction, reaches a notch's worth.
double wheelPage(double& pending, double delta, double at, double page, double low, double high) {
    // The product is negative only when the direction has turned; what was gathered the other way
    // is then dropped.
    if (pending * delta < 0.0) pending = 0.0;
    pending += delta;
    if (std::abs(pending) < ScrollView::kWheelNotch || page <= 0.0) return at;
    // Any surplus beyond the notch is dropped too, so one call turns at most one page.
    pending = 0.0;
    // With pages of 320 and the view at 320, a positive delta gives (1 + 1) * 320 = 640, cut to
    // the scrollable range.
    return std::clamp((std::round(at / page) + (delta > 0.0 ? 1.0 : -1.0)) * page, low, high);
}
}  // namespace

ScrollView::ScrollView() : View() {
    init();
}
ScrollView::ScrollView(const Rect& frame) : View(frame) {
    init();
}

ScrollView::~ScrollView() {
    // The timer callbacks hold a bare this, so both timers must be stopped before the view is
    // gone.
    if (motionTimer_) motionTimer_->invalidate();
    if (wheelTimer_) wheelTimer_->invalidate();
}

void ScrollView::init() {
    setClipsToBounds(true);
    pan_ = std::make_shared<ScrollPanGestureRecognizer>(*this);
    pan_->addTarget(this, [this](GestureRecognizer& r) { handlePan(static_cast<PanGestureRecognizer&>(r)); });
    addGestureRecognizer(pan_);
}

PanGestureRecognizer& ScrollView::panGestureRecognizer() {
    return *pan_;
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

void ScrollView::setContentSize(Size size) {
    contentSize_ = size;
    setNeedsLayout();
    notifyObservers(ScrollEvent::ContentSizeChanged);
}

std::size_t ScrollView::addScrollObserver(ScrollObserver observer) {
    observers_.emplace_back(nextObserverId_, std::move(observer));
    // Ids only count up, so a stale id does not remove an observer added later.
    return nextObserverId_++;
}

void ScrollView::removeScrollObserver(std::size_t id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void ScrollView::notifyObservers(ScrollEvent event) {
    const auto observers = observers_;  // an observer may remove itself
    for (const auto& [id, observer] : observers) {
        // An observer removed by an earlier one in this round must not be called any more. One
        // added during the round is not in the copy and waits for the next event.
        const bool stillThere = std::any_of(observers_.begin(), observers_.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere) observer(*this, event);
    }
}

// Leaves the offset alone; a caller that wants the content to stay at its edge moves the offset
// itself, as setBarInsets() does.
void ScrollView::setContentInset(const EdgeInsets& inset) {
    contentInset_ = inset;
}

void ScrollView::setBarInsets(const EdgeInsets& insets) {
    if (insets == barInsets_) return;
    // Applies only the difference, so insets added by others survive: when the top bar grows from
    // 44 to 64, a top inset of 54 becomes 74.
    auto moved = [&](EdgeInsets inset) {
        inset.top += insets.top - barInsets_.top;
        inset.left += insets.left - barInsets_.left;
        inset.bottom += insets.bottom - barInsets_.bottom;
        inset.right += insets.right - barInsets_.right;
        return inset;
    };
    // Must be read before the inset changes. A view at or above its top edge is moved to the new
    // top afterwards; one scrolled further down keeps its offset.
    const bool atTop = contentOffset().y <= -contentInset_.top;
    setContentInset(moved(contentInset_));
    indicatorInsets_ = moved(indicatorInsets_);
    barInsets_ = insets;
    if (atTop) setContentOffset(Point(contentOffset().x, -contentInset_.top));
}

Point ScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
    const Rect b = bounds();
    const Point min = minimumContentOffset();
    // Content shorter than the view would put the maximum below the minimum: 300 points in a view
    // of 500 without insets gives -200. Taking the larger collapses the range to the minimum and
    // keeps the bounds in order for std::clamp.
    return {std::max(min.x, contentSize_.width + contentInset_.right - b.width()),
            std::max(min.y, contentSize_.height + contentInset_.bottom - b.height())};
}

bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    // The pan does not begin when the drag runs mainly along an axis that cannot scroll. Equal
    // movement on both axes counts as vertical.
    if (&recognizer == pan_.get() && !takesDrag(*pan_)) return false;
    return View::gestureRecognizerShouldBegin(recognizer);
}

bool ScrollView::takesDrag(PanGestureRecognizer& pan) {
    const Point translation = pan.translationInView(this);
    return std::abs(translation.x) > std::abs(translation.y) ? canScrollHorizontally()
                                                             : canScrollVertically();
}

void ScrollView::setBounds(const Rect& newBounds) {
    const Point old = bounds().origin;
    View::setBounds(newBounds);
    // A change of size alone reports no scrolling. The base class has taken the new bounds by now,
    // so listeners read the new offset.
    if (!(newBounds.origin == old)) {
        contentOffsetDidChange();
        if (delegate_ != nullptr) delegate_->scrollViewDidScroll(*this);
        notifyObservers(ScrollEvent::Scrolled);
    }
}

void ScrollView::setContentOffset(Point offset) {
    Rect b = bounds();
    if (b.origin == offset) return;
    b.origin = offset;
    setBounds(b);
}

void ScrollView::stopScrolling() {
    if (motionTimer_) {
        motionTimer_->invalidate();
        motionTimer_.reset();
    }
    decelerating_ = false;
    if (animation_) {
        // Moving the transition out empties animation_ before the transition is destroyed.
        auto running = std::move(animation_);
        running.reset();  // stops where it is, without its completion
    }
    scrollingToTop_ = false;
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    asked_ = offset;
    ++asks_;
    stopScrolling();
    // Without a distance to cover there is no transition, and so no
    // scrollViewDidEndScrollingAnimation() either.
    if (!animated || offset == contentOffset()) {
        setContentOffset(offset);
        return;
    }
    const Point start = contentOffset();
    auto transition = std::make_unique<ScreenTransition>(
        true,
        [this, start, offset](double p) {
            setContentOffset(Point(start.x + (offset.x - start.x) * p, start.y + (offset.y - start.y) * p));
        },
        [this] {
            // Copied and cleared before the delegate is called, because the delegate may start
            // another scroll to the top, whose flag must not be wiped.
            const bool toTop = scrollingToTop_;
            scrollingToTop_ = false;
            if (delegate_ == nullptr) return;
            delegate_->scrollViewDidEndScrollingAnimation(*this);
            if (toTop) delegate_->scrollViewDidScrollToTop(*this);
        },
        kScrollAnimationDuration);
    animation_ = std::move(transition);
}

void ScrollView::finishScrolling() {
    if (animation_ && animation_->isRunning()) animation_->finish();
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    const Rect b = bounds();
    Point target = b.origin;
    // The far edge is brought in first and the near edge second, so the near edge wins for a
    // rectangle larger than the view. In a view 100 high at 0, a rectangle from 150 to 300 first
    // gives 200, then 150.
    if (rect.maxX() > b.maxX()) target.x = rect.maxX() - b.width();
    if (rect.x() < target.x) target.x = rect.x();
    if (rect.maxY() > b.maxY()) target.y = rect.maxY() - b.height();
    if (rect.y() < target.y) target.y = rect.y();
    const Point min = minimumContentOffset();
    const Point max = maximumContentOffset();
    target.x = std::clamp(target.x, min.x, max.x);
    target.y = std::clamp(target.y, min.y, max.y);
    if (!(target == b.origin)) setContentOffset(target, animated);
}

bool ScrollView::scrollToTop() {
    if (!scrollsToTop_) return false;
    if (delegate_ != nullptr && !delegate_->scrollViewShouldScrollToTop(*this)) return false;
    const Point top(contentOffset().x, minimumContentOffset().y);
    // An animated scroll to the current offset would run no completion, so the delegate is told
    // here.
    if (top == contentOffset()) {
        if (delegate_ != nullptr) delegate_->scrollViewDidScrollToTop(*this);
        return true;
    }
    setContentOffset(top, true);
    // Has to follow setContentOffset(), which clears the flag through stopScrolling().
    scrollingToTop_ = true;
    return true;
}

bool ScrollView::scrollByWheel(Point delta) {
    // The result says whether the wheel was used here. It is true as soon as one axis has room,
    // even if a paging view has only gathered movement and not yet turned.
    if (!scrollEnabled_ || tracking_ || dragging_) return false;
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    const Point from = contentOffset();
    const bool alongX = wheelRoom(delta.x, from.x, low.x, high.x);
    const bool alongY = wheelRoom(delta.y, from.y, low.y, high.y);
    if (!alongX && !alongY) return false;
    stopScrolling();
    Point to = from;
    if (pagingEnabled_) {
        const Size page = bounds().size;
        if (alongX) to.x = wheelPage(wheelPending_.x, delta.x, from.x, page.width, low.x, high.x);
        if (alongY) to.y = wheelPage(wheelPending_.y, delta.y, from.y, page.height, low.y, high.y);
    } else {
        if (alongX) to.x = std::clamp(from.x + delta.x, low.x, high.x);
        if (alongY) to.y = std::clamp(from.y + delta.y, low.y, high.y);
    }
    setContentOffset(to);
    // Each step restarts the wait, so wheelRested() runs once, after the last step.
    if (wheelTimer_) wheelTimer_->invalidate();
    wheelTimer_ = core::Timer::scheduled(kWheelRest, false, [this](core::Timer&) { wheelRested(); });
    return true;
}

void ScrollView::wheelRested() {
    wheelTimer_.reset();
    // Part of a notch left over must not count towards the next turn.
    wheelPending_ = Point();
    // As after a fling: a picker's wheel chooses the row it stopped at.
    if (delegate_ != nullptr) delegate_->scrollViewDidEndDecelerating(*this);
}

void ScrollView::touchDownStopsMotion() {
    // A deceleration cut short by a touch still reports its end to the delegate; an animation
    // stops without a report.
    if (decelerating_) {
        stopScrolling();
        if (delegate_ != nullptr) delegate_->scrollViewDidEndDecelerating(*this);
    } else if (animation_) {
        stopScrolling();
    }
}

double ScrollView::rubberBand(double offset, double minimum, double maximum, double dimension) const {
    if (offset >= minimum && offset <= maximum) return offset;
    if (!bounces_ || dimension <= 0.0) return std::clamp(offset, minimum, maximum);
    const double edge = offset < minimum ? minimum : maximum;
    const double over = std::abs(offset - edge);
    // The further the pull, the less the content follows, and it stays short of dimension. In a
    // view of 400, a pull 100 past the edge gives 100 * 0.55 / 400 = 0.1375, and (1 - 1 / 1.1375)
    // * 400 moves the content about 48.
    const double banded = (1.0 - 1.0 / (over * 0.55 / dimension + 1.0)) * dimension;
    return offset < minimum ? edge - banded : edge + banded;
}

void ScrollView::handlePan(PanGestureRecognizer& pan) {
    switch (pan.state()) {
        case GestureState::Began: {
            stopScrolling();
            dragging_ = true;
            lockDecided_ = false;
            lock_ = Lock::None;
            // Later offsets are worked out from this point and the whole translation, not from the
            // last offset, so the rubber band is not applied on top of itself.
            dragStartOffset_ = contentOffset();
            if (keyboardDismissMode_ == KeyboardDismissMode::OnDrag) {
                View* root = this;
                while (root->superview() != nullptr) root = root->superview();
                root->endEditing(true);
            }
            if (delegate_ != nullptr) delegate_->scrollViewWillBeginDragging(*this);
            // Movement made before the pan was recognised is applied at once.
            [[fallthrough]];
        }
        case GestureState::Changed: {
            Point t = pan.translationInView(this);
            // Decided once per drag. A movement of 12 by 9 is 15 long, but 12 is less than 1.5 *
            // 9, so both axes stay free until the next drag.
            if (directionalLock_ && !lockDecided_ && std::hypot(t.x, t.y) >= kLockThreshold) {
                lockDecided_ = true;
                if (std::abs(t.x) > std::abs(t.y) * 1.5)
                    lock_ = Lock::Horizontal;
                else if (std::abs(t.y) > std::abs(t.x) * 1.5)
                    lock_ = Lock::Vertical;
            }
            if (lock_ == Lock::Horizontal) t.y = 0;
            if (lock_ == Lock::Vertical) t.x = 0;
            const Point min = minimumContentOffset();
            const Point max = maximumContentOffset();
            const Rect b = bounds();
            Point offset = contentOffset();
            if (canScrollHorizontally())
                offset.x = rubberBand(dragStartOffset_.x - t.x, min.x, max.x, b.width());
            if (canScrollVertically())
                offset.y = rubberBand(dragStartOffset_.y - t.y, min.y, max.y, b.height());
            setContentOffset(offset);
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled: {
            // Without a drag under way there is nothing to end, and the delegate hears nothing.
            if (!dragging_) break;
            dragging_ = false;
            Point velocity = pan.velocityInView(this);
            // The content offset runs against the finger, hence the sign: a finger moving up at
            // 500 raises the offset at 500. An axis that is locked out or cannot scroll gets no
            // speed.
            velocity = Point(canScrollHorizontally() && lock_ != Lock::Vertical ? -velocity.x : 0.0,
                             canScrollVertically() && lock_ != Lock::Horizontal ? -velocity.y : 0.0);
            // A cancelled drag loses its speed but still goes on to beginDeceleration(), which
            // brings an overscrolled view back to its edge.
            if (pan.state() == GestureState::Cancelled) velocity = Point();
            notifyObservers(ScrollEvent::DragEnded);
            beginDeceleration(velocity);
            break;
        }
        default:
            break;
    }
}

Point ScrollView::pagedTarget(Point velocity) const {
    const Rect b = bounds();
    const Point min = minimumContentOffset();
    const Point max = maximumContentOffset();
    // Picks the page to rest on. With pages of 300, a drag from 300 released at 340 has p of about
    // 1.13: a fast forward fling goes to page 2 (600), a slow release or a backward fling to page
    // 1 (300).
    auto axis = [](double offset, double start, double v, double page, double lo, double hi) {
        if (page <= 0.0) return std::clamp(offset, lo, hi);
        const double startPage = std::round(start / page);
        double p = offset / page;
        double target;
        if (v > kPagingFlingSpeed)
            target = std::floor(p) + 1.0;
        else if (v < -kPagingFlingSpeed)
            target = std::ceil(p) - 1.0;
        else
            target = std::round(p);
        // However far the drag went, the view lands at most one page from where it started.
        target = std::clamp(target, startPage - 1.0, startPage + 1.0);
        // The last page may be cut short, so the range has the final word over the page multiple.
        return std::clamp(target * page, lo, hi);
    };
    return {axis(contentOffset().x, dragStartOffset_.x, velocity.x, b.width(), min.x, max.x),
            axis(contentOffset().y, dragStartOffset_.y, velocity.y, b.height(), min.y, max.y)};
}

void ScrollView::beginDeceleration(Point velocity) {
    const Point offset = contentOffset();
    const Point min = minimumContentOffset();
    const Point max = maximumContentOffset();
    if (pagingEnabled_) {
        const Point target = pagedTarget(velocity);
        motionX_ = ScrollMotion::settling(offset.x, velocity.x, target.x);
        motionY_ = ScrollMotion::settling(offset.y, velocity.y, target.y);
    } else {
        motionX_ =
            ScrollMotion::decelerating(offset.x, velocity.x, min.x, max.x, bounces_, decelerationRate_);
        motionY_ =
            ScrollMotion::decelerating(offset.y, velocity.y, min.y, max.y, bounces_, decelerationRate_);
    }
    // The resting point is known before anything moves, so the delegate can see it and put another
    // in its place.
    Point target(motionX_.finalOffset(), motionY_.finalOffset());
    if (delegate_ != nullptr) {
        const Point asked = target;
        delegate_->scrollViewWillEndDragging(*this, velocity, target);
        // Only a changed target swaps both axes to a settle; otherwise the motions chosen above
        // are kept.
        if (!(asked == target)) {
            motionX_ = ScrollMotion::settling(offset.x, velocity.x, target.x);
            motionY_ = ScrollMotion::settling(offset.y, velocity.y, target.y);
        }
    }
    // The axis that takes longer decides. When neither needs time, the view is put on its target
    // without a timer.
    const bool decelerate = std::max(motionX_.duration(), motionY_.duration()) > 0.0;
    if (delegate_ != nullptr) delegate_->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate) {
        setContentOffset(target);
        return;
    }
    decelerating_ = true;
    if (delegate_ != nullptr) delegate_->scrollViewWillBeginDecelerating(*this);
    // Positions follow the clock, not the number of ticks, so a late tick does not slow the
    // motion.
    motionStart_ = core::RunLoop::main().now();
    motionTimer_ = core::Timer::scheduled(kFrame, true, [this](core::Timer&) { tickMotion(); });
}

void ScrollView::tickMotion() {
    const double t = core::RunLoop::main().now() - motionStart_;
    setContentOffset(Point(motionX_.offsetAt(t), motionY_.offsetAt(t)));
    // An axis that finishes first holds its final offset, because offsetAt() limits the time to
    // its duration.
    if (t >= motionX_.duration() && t >= motionY_.duration()) endDeceleration();
}

void ScrollView::endDeceleration() {
    if (motionTimer_) {
        motionTimer_->invalidate();
        motionTimer_.reset();
    }
    // A listener may have called stopScrolling() during the last move; the deceleration is then
    // already over and its end is not reported.
    if (!decelerating_) return;
    decelerating_ = false;
    if (delegate_ != nullptr) delegate_->scrollViewDidEndDecelerating(*this);
}

}  // namespace ui
