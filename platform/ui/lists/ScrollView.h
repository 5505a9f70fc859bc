#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/WatchedPointer.h"
#include "platform/ui/controllers/ScreenTransition.h"
#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/lists/ScrollMotion.h"
#include "platform/ui/lists/ScrollViewDelegate.h"
#include "platform/ui/views/View.h"

namespace core {
class Timer;
}

namespace ui {

class PanGestureRecognizer;
class ScrollPanGestureRecognizer;

// A view whose content is larger than itself: the content offset is the origin of its bounds. A finger drags
// the content (rubber-banding past the ends when it bounces) and a fling decelerates on the run loop's clock;
// with paging the content comes to rest on whole pages of the view's size.
class ScrollView : public View {
  public:
    enum class KeyboardDismissMode { None, OnDrag };

    // What one notch of a mouse wheel scrolls: three lines of 16 points.
    static constexpr double kWheelNotch = 48.0;

    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& inset);
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets& inset) { indicatorInsets_ = inset; }
    // The part of the content inset that the screen's container adds for the bars the view lies under.
    // Setting it moves the content and indicator insets by the difference, so that insets of the screen's
    // own (a refresh header's, a screen's) stay; content resting at the top stays at the top.
    EdgeInsets barInsets() const { return barInsets_; }
    void setBarInsets(const EdgeInsets& insets);

    // The range the offset rests in: from (-left inset, -top inset) to the end of the content plus its
    // insets.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool paging) { pagingEnabled_ = paging; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool b) { scrollsToTop_ = b; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool b) { directionalLock_ = b; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool b) { showsHorizontal_ = b; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool b) { showsVertical_ = b; }
    KeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
    void setKeyboardDismissMode(KeyboardDismissMode mode) { keyboardDismissMode_ = mode; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }

    ScrollViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

    PanGestureRecognizer& panGestureRecognizer();

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isScrollAnimating() const { return animation_ && animation_->isRunning(); }

    // Where the program last asked the content to be shown from: the offset handed to setContentOffset with
    // or without animation (for a row scrolled to, where the row would put it however far the content's end
    // held the scroll back), and how many times it asked. Whoever looked at the count before something was
    // done tells by it whether that asked the view to scroll.
    Point askedContentOffset() const { return asked_; }
    std::uint64_t contentOffsetAsks() const { return asks_; }
    // A scrolling animation under way jumps to its end, its delegate hearing that it ended.
    void finishScrolling();
    // Scrolls the least distance that shows `rect` (in content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);
    // A tap on the status bar: back to the top, when allowed and the delegate agrees. Returns whether it
    // scrolled.
    bool scrollToTop();
    // Stops a deceleration or scrolling animation where it is.
    void stopScrolling();
    // The mouse wheel or a touchpad: moves the content by `delta` (points; positive shows what lies below or
    // to the right) at once and only within its range: no rubber band, no fling. A paging view turns one page
    // once the wheel has moved a notch's worth towards it. False when the view cannot move that way (it does
    // not scroll so, or rests at that end), so that the wheel may go to a view around it. Observers hear each
    // move as they hear a drag's, the delegate the end of the scroll once the wheel has rested a moment.
    bool scrollByWheel(Point delta);

    // Where `child`, one of its subviews, lies in the content where nothing keeps it in sight: its frame, but
    // for a view the scroll view moves along as it scrolls to keep it shown (a plain table's section header
    // pinned at the top), the place it has among the rows. What is read in the content's order is read there.
    virtual Rect restingFrame(const View& child) const { return child.frame(); }

    void setBounds(const Rect& bounds) override;
    // A drag begins on a scroll view only in a direction it scrolls (see takesDrag); otherwise its pan fails
    // and the drag goes on to the views around it, so a horizontal strip inside a vertical page lets vertical
    // drags scroll the page.
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

    // Watchers of the motion (pull-to-refresh controls): told after the offset or the content size changed
    // and when a finger lets go, before the scroll view settles (so a watcher may still change the insets).
    enum class ScrollEvent { Scrolled, DragEnded, ContentSizeChanged };
    using ScrollObserver = std::function<void(ScrollView&, ScrollEvent)>;
    std::size_t addScrollObserver(ScrollObserver observer);
    void removeScrollObserver(std::size_t id);

    // The pan recogniser and touches drive these.
    void touchDownStopsMotion();
    void setTracking(bool tracking) { tracking_ = tracking; }

  protected:
    // Notes `offset` as the one asked for in place of the offset handed on (a row's place the range held
    // back).
    void noteAskedContentOffset(Point offset) { asked_ = offset; }
    // Called after every change of the content offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}
    // The pan gesture; subclasses may take some pans for themselves (a swipe on a row).
    virtual void handlePan(PanGestureRecognizer& pan);
    // Whether the drag of `pan`, as far as it has moved, is this view's: its direction (the larger of the two
    // movements) must be one the view scrolls in. Subclasses taking pans of their own widen it.
    virtual bool takesDrag(PanGestureRecognizer& pan);

  private:
    void init();
    void notifyObservers(ScrollEvent event);
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    double rubberBand(double offset, double minimum, double maximum, double dimension) const;
    void beginDeceleration(Point velocity);
    void tickMotion();
    void endDeceleration();
    Point pagedTarget(Point velocity) const;
    void wheelRested();

    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets indicatorInsets_;
    EdgeInsets barInsets_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool scrollsToTop_ = true;
    bool directionalLock_ = false;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    KeyboardDismissMode keyboardDismissMode_ = KeyboardDismissMode::None;
    double decelerationRate_ = ScrollMotion::kNormalRate;
    core::WatchedPointer<ScrollViewDelegate> delegate_;

    std::shared_ptr<ScrollPanGestureRecognizer> pan_;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    Point dragStartOffset_;
    enum class Lock { None, Horizontal, Vertical } lock_ = Lock::None;
    bool lockDecided_ = false;

    std::shared_ptr<core::Timer> motionTimer_;
    double motionStart_ = 0.0;
    ScrollMotion motionX_ = ScrollMotion::settling(0, 0, 0);
    ScrollMotion motionY_ = ScrollMotion::settling(0, 0, 0);
    std::unique_ptr<ScreenTransition> animation_;
    bool scrollingToTop_ = false;
    Point asked_;
    std::uint64_t asks_ = 0;
    // The wheel's movement a paging view has not turned a page for yet, and the wait for the wheel to rest.
    Point wheelPending_;
    std::shared_ptr<core::Timer> wheelTimer_;
    std::vector<std::pair<std::size_t, ScrollObserver>> observers_;
    std::size_t nextObserverId_ = 1;
};

}  // namespace ui
