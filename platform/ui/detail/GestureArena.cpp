#include "platform/ui/detail/GestureArena.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/views/Event.h"
#include "platform/ui/views/Touch.h"
#include "platform/ui/views/View.h"

namespace ui::detail {

GestureArena& GestureArena::shared() {
    static GestureArena arena;
    return arena;
}

void GestureArena::beginSequence(const std::shared_ptr<View>& view,
                                 const std::vector<std::shared_ptr<GestureRecognizer>>& recognizers) {
    // Recognisers still waiting from an earlier sequence (a second tap, another's failure) stay in.
    std::vector<std::weak_ptr<GestureRecognizer>> kept;
    for (const auto& weak : participants_) {
        if (auto r = weak.lock(); r && (r->state() == GestureState::Possible || r->isWaiting())) {
            if (std::find(recognizers.begin(), recognizers.end(), r) == recognizers.end()) {
                kept.push_back(r);
            }
        }
    }
    participants_ = std::move(kept);
    for (const auto& r : recognizers) {
        participants_.push_back(r);
    }
    view_ = view;
    viewCancelled_ = false;
    touchDown_ = true;
}

void GestureArena::endSequence() {
    touchDown_ = false;
    for (const auto& weak : std::vector<std::weak_ptr<GestureRecognizer>>(participants_)) {
        if (auto r = weak.lock()) {
            r->forgetTouches();
            const GestureState s = r->state();
            if (!r->isWaiting() &&
                (s == GestureState::Ended || s == GestureState::Cancelled || s == GestureState::Failed)) {
                r->reset();
            }
        }
    }
}

bool GestureArena::blocks(GestureRecognizer& recognizer) {
    for (const auto& weak : participants_) {
        auto other = weak.lock();
        if (other && other.get() != &recognizer && other->excludes(recognizer)) {
            return true;
        }
    }
    return false;
}

void GestureArena::recognized(GestureRecognizer& recognizer) {
    for (const auto& weak : std::vector<std::weak_ptr<GestureRecognizer>>(participants_)) {
        auto other = weak.lock();
        if (!other || other.get() == &recognizer) {
            continue;
        }
        if (other->state() == GestureState::Possible && recognizer.excludes(*other)) {
            other->fail();
        } else {
            other->resolveWaiting();
        }
    }
    if (recognizer.cancelsTouchesInView() && !viewCancelled_ && touchDown_) {
        viewCancelled_ = true;
        if (auto view = view_.lock()) {
            for (const auto& t : touches_) {
                t->setPhase(TouchPhase::Cancelled);
            }
            view->touchesCancelled(touches_, Event(touches_, core::RunLoop::main().now()));
        }
    }
}

void GestureArena::failed(GestureRecognizer&) {
    for (const auto& weak : std::vector<std::weak_ptr<GestureRecognizer>>(participants_)) {
        if (auto other = weak.lock()) {
            other->resolveWaiting();
        }
    }
}

}  // namespace ui::detail
