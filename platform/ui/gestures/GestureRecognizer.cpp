#include "platform/ui/gestures/GestureRecognizer.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/detail/GestureArena.h"
#include "platform/ui/views/Touch.h"
#include "platform/ui/views/View.h"

namespace ui {

namespace {
bool recognizedState(GestureState s) {
    return s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended;
}
bool terminalState(GestureState s) {
    return s == GestureState::Ended || s == GestureState::Cancelled || s == GestureState::Failed;
}
}  // namespace

GestureRecognizer::GestureRecognizer() = default;
GestureRecognizer::GestureRecognizer(Action action) {
    addAction(std::move(action));
}
GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(const void* target, Action action) {
    if (action) {
        targets_.push_back({target, std::move(action)});
    }
}

void GestureRecognizer::removeTarget(const void* target) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const Target& t) { return target == nullptr || t.target == target; }),
                   targets_.end());
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        if (state_ == GestureState::Began || state_ == GestureState::Changed) {
            enterState(GestureState::Cancelled);
        }
        pending_ = GestureState::Possible;
        touches_.clear();
        reset();
    }
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    if (other && other.get() != this) {
        mustFail_.push_back(other);
    }
}

Point GestureRecognizer::locationInView(const View* view) const {
    if (touches_.empty()) {
        return {};
    }
    Point sum;
    for (const auto& t : touches_) {
        sum = sum + t->locationInView(view);
    }
    return sum * (1.0 / static_cast<double>(touches_.size()));
}

void GestureRecognizer::touchesBegan(const TouchList&, const Event&) {}
void GestureRecognizer::touchesMoved(const TouchList&, const Event&) {}
void GestureRecognizer::touchesEnded(const TouchList&, const Event&) {}
void GestureRecognizer::touchesCancelled(const TouchList&, const Event&) {
    if (state_ == GestureState::Began || state_ == GestureState::Changed) {
        setState(GestureState::Cancelled);
    } else if (state_ == GestureState::Possible) {
        setState(GestureState::Failed);
    }
}

void GestureRecognizer::reset() {
    state_ = GestureState::Possible;
    pending_ = GestureState::Possible;
}

bool GestureRecognizer::excludes(GestureRecognizer& other) {
    if (!recognizedState(state_) || &other == this) {
        return false;
    }
    const bool together =
        (delegate_ != nullptr && delegate_->gestureRecognizerShouldRecognizeSimultaneously(*this, other)) ||
        (other.delegate_ != nullptr &&
         other.delegate_->gestureRecognizerShouldRecognizeSimultaneously(other, *this));
    return !together;
}

void GestureRecognizer::setView(View* view) {
    view_ = view;
    if (view == nullptr) {
        touches_.clear();
        reset();
    }
}

void GestureRecognizer::trackTouch(const std::shared_ptr<Touch>& touch) {
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) {
        touches_.push_back(touch);
    }
}

bool GestureRecognizer::shouldBegin() {
    if (delegate_ != nullptr && !delegate_->gestureRecognizerShouldBegin(*this)) {
        return false;
    }
    return view_ == nullptr || view_->gestureRecognizerShouldBegin(*this);
}

void GestureRecognizer::setState(GestureState next) {
    if (!enabled_) {
        return;
    }
    const bool starting =
        next == GestureState::Began || (next == GestureState::Ended && state_ == GestureState::Possible);
    if (!starting) {
        if (state_ == GestureState::Possible && next == GestureState::Failed &&
            pending_ != GestureState::Possible) {
            pending_ = GestureState::Possible;
        }
        enterState(next);
        return;
    }
    if (state_ != GestureState::Possible || pending_ != GestureState::Possible) {
        return;
    }
    pending_ = next;
    resolveWaiting();
}

void GestureRecognizer::resolveWaiting() {
    if (pending_ == GestureState::Possible || state_ != GestureState::Possible) {
        return;
    }
    bool waiting = false;
    for (const auto& weak : mustFail_) {
        auto other = weak.lock();
        if (!other || !other->enabled_ || other->view_ == nullptr) {
            continue;
        }
        if (recognizedState(other->state_) || other->pending_ != GestureState::Possible) {
            if (recognizedState(other->state_)) {
                pending_ = GestureState::Possible;
                enterState(GestureState::Failed);
                return;
            }
            waiting = true;
        } else if (other->state_ == GestureState::Possible) {
            waiting = true;
        }
    }
    if (waiting) {
        return;
    }
    const GestureState next = pending_;
    pending_ = GestureState::Possible;
    if (!shouldBegin() || detail::GestureArena::shared().blocks(*this)) {
        enterState(GestureState::Failed);
        return;
    }
    enterState(next);
}

void GestureRecognizer::fail() {
    pending_ = GestureState::Possible;
    if (state_ == GestureState::Possible) {
        enterState(GestureState::Failed);
    }
}

void GestureRecognizer::enterState(GestureState next) {
    const GestureState previous = state_;
    if (previous == next && next != GestureState::Changed) {
        return;
    }
    state_ = next;
    auto self = weak_from_this().lock();  // actions may drop the last outside reference
    if (next != GestureState::Possible && next != GestureState::Failed) {
        fireActions();
    }
    auto& arena = detail::GestureArena::shared();
    if (next == GestureState::Began || (next == GestureState::Ended && previous == GestureState::Possible)) {
        arena.recognized(*this);
    } else if (next == GestureState::Failed) {
        arena.failed(*this);
    }
    if (terminalState(state_) && !arena.isTouchDown() && self) {
        // Decided after the touches lifted (a timer): back to Possible on the next turn.
        std::weak_ptr<GestureRecognizer> weak = self;
        core::RunLoop::main().post([weak] {
            if (auto r = weak.lock(); r && terminalState(r->state()) && !r->isWaiting()) {
                r->reset();
            }
        });
    }
}

void GestureRecognizer::fireActions() {
    const auto targets = targets_;
    for (const auto& t : targets) {
        t.action(*this);
    }
}

}  // namespace ui
