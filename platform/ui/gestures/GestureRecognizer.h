#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Watchable.h"
#include "platform/core/WatchedPointer.h"
#include "platform/ui/geometry/Point.h"
#include "platform/ui/views/Responder.h"

namespace ui {

class GestureRecognizer;
class Touch;
class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Optional say over a recogniser; every operation defaults to allowing.
class GestureRecognizerDelegate : public core::Watchable {
  public:
    ~GestureRecognizerDelegate() override = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) {
        return false;
    }
};

// Turns a touch sequence into a gesture. Recognisers see the touches of their view (and the views inside it)
// before the views do; when one recognises, the others of that touch fail unless allowed to recognise
// simultaneously, and the touch is cancelled in the view (cancelsTouchesInView). A recogniser may require
// another to fail first. Actions run on every state change except to Possible and Failed.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
  public:
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer();
    explicit GestureRecognizer(Action action);
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    void addAction(Action action) { addTarget(nullptr, std::move(action)); }
    void addTarget(const void* target, Action action);
    void removeTarget(const void* target);  // null removes every action

    GestureState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);  // disabling cancels a gesture in progress
    View* view() const { return view_; }
    GestureRecognizerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(GestureRecognizerDelegate* delegate) { delegate_ = delegate; }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    // This recogniser waits until `other` has failed, and fails when `other` recognises.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // Where the gesture is (the centroid of its touches), in `view`'s coordinates (null: the window's).
    virtual Point locationInView(const View* view) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    // Touch input, from the window.
    virtual void touchesBegan(const TouchList& touches, const Event& event);
    virtual void touchesMoved(const TouchList& touches, const Event& event);
    virtual void touchesEnded(const TouchList& touches, const Event& event);
    virtual void touchesCancelled(const TouchList& touches, const Event& event);
    // Back to Possible, forgetting the gesture; subclasses clear their own state and call this.
    virtual void reset();

    // Whether this recogniser, in this state, stops `other` from recognising (it has recognised and they may
    // not recognise together).
    bool excludes(GestureRecognizer& other);
    virtual bool isTapRecognizer() const { return false; }
    bool isWaiting() const { return pending_ != GestureState::Possible; }
    // Attached by View::addGestureRecognizer.
    void setView(View* view);
    // The touch arena hands the window's touches to the recogniser and learns of its state.
    const TouchList& touches() const { return touches_; }
    void trackTouch(const std::shared_ptr<Touch>& touch);
    void forgetTouches() { touches_.clear(); }
    // Re-checks a recogniser that waits for others to fail.
    void resolveWaiting();
    // Gives up on the gesture (another recogniser took the touch).
    void fail();

  protected:
    // Moves to `state`, asking the delegate and the view before the gesture begins or is recognised, and
    // waiting for recognisers that must fail first.
    void setState(GestureState state);

  private:
    struct Target {
        const void* target;
        Action action;
    };
    void enterState(GestureState state);
    void fireActions();
    bool shouldBegin();

    GestureState state_ = GestureState::Possible;
    GestureState pending_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    View* view_ = nullptr;
    core::WatchedPointer<GestureRecognizerDelegate> delegate_;
    std::vector<Target> targets_;
    std::vector<std::weak_ptr<GestureRecognizer>> mustFail_;
    TouchList touches_;
};

}  // namespace ui
