#include "platform/ui/views/Window.h"
#include "platform/ui/views/KeyWindowWait.h"
#include "platform/ui/views/Screen.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/detail/GestureArena.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/views/Event.h"
#include "platform/ui/views/StatusBarLevel.h"

namespace ui {

namespace {
Window*& currentKeyWindow() {
    static Window* window = nullptr;
    return window;
}
std::vector<std::function<void(Window&)>>& waitingForKeyWindow() {
    static std::vector<std::function<void(Window&)>> tasks;
    return tasks;
}
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 20.0;
}  // namespace

Window::Window() : Window(Screen::bounds()) {}

Window::Window(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::black());
}

Window::~Window() {
    if (currentKeyWindow() == this) {
        currentKeyWindow() = nullptr;
    }
}

void Window::makeKeyAndVisible() {
    makeKeyWindow();
    setHidden(false);
}

void Window::makeKeyWindow() {
    currentKeyWindow() = this;
    // A task may ask for the key window again, or make another window key: each runs once, with the window
    // that is key when its turn comes.
    auto waiting = std::move(waitingForKeyWindow());
    waitingForKeyWindow().clear();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        Window* key = currentKeyWindow();
        if (key == nullptr) {
            auto& rest = waitingForKeyWindow();
            rest.insert(rest.begin(),
                        std::make_move_iterator(waiting.begin() + static_cast<std::ptrdiff_t>(i)),
                        std::make_move_iterator(waiting.end()));
            return;
        }
        waiting[i](*key);
    }
}

Window* Window::keyWindow() {
    return currentKeyWindow();
}

void withKeyWindow(std::function<void(Window&)> task) {
    if (Window* key = currentKeyWindow()) {
        task(*key);
        return;
    }
    waitingForKeyWindow().push_back(std::move(task));
}

void Window::setRootView(const std::shared_ptr<View>& view) {
    if (rootView_ == view) {
        return;
    }
    if (rootView_) {
        rootView_->removeFromSuperview();
    }
    rootView_ = view;
    if (view) {
        view->setFrame(bounds());
        view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        insertSubview(view, 0);
    }
}

void Window::layoutSubviews() {
    if (rootView_ && rootView_->superview() == this) {
        rootView_->setFrame(bounds());
    }
    // Whatever was added since stays below the status bar's level.
    StatusBarLevel::raise(*this);
}

bool Window::sendTouch(TouchPhase phase, Point location) {
    auto& loop = core::RunLoop::main();
    const double now = loop.now();
    if (phase == TouchPhase::Began) {
        if (touch_) {
            sendTouch(TouchPhase::Cancelled, touch_->locationInWindow());
        }
        layoutIfNeeded();
        View* hit = hitTest(location, nullptr);
        if (hit == nullptr) {
            return false;
        }
        const bool again = lastTapTime_ >= 0 && now - lastTapTime_ <= kMultiTapInterval &&
                           location.distanceTo(lastTapPoint_) <= kMultiTapDistance;
        touch_ = std::make_shared<Touch>();
        touchView_ = hit->sharedFromThis();
        touch_->begin(this, touchView_, location, again ? lastTapCount_ + 1 : 1, now);
        // Recognisers of the touched view and of every view above it, nearest first.
        touchRecognizers_.clear();
        for (View* v = hit; v != nullptr; v = v->superview()) {
            for (const auto& r : v->gestureRecognizers()) {
                if (!r->isEnabled() || !v->shouldOfferTouchTo(*r, hit)) {
                    continue;
                }
                if (r->delegate() != nullptr &&
                    !r->delegate()->gestureRecognizerShouldReceiveTouch(*r, *touch_)) {
                    continue;
                }
                touchRecognizers_.push_back(r);
            }
        }
        auto& arena = detail::GestureArena::shared();
        arena.beginSequence(touchView_, touchRecognizers_);
        arena.setCurrentTouches({touch_});
        for (const auto& r : touchRecognizers_) {
            r->trackTouch(touch_);
        }
        deliver(TouchPhase::Began);
        return true;
    }
    if (!touch_) {
        return false;
    }
    touch_->update(phase, location, now);
    deliver(phase);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        if (phase == TouchPhase::Ended) {
            lastTapTime_ = now;
            lastTapPoint_ = location;
            lastTapCount_ = touch_->tapCount();
        }
        detail::GestureArena::shared().endSequence();
        touch_.reset();
        touchView_.reset();
        touchRecognizers_.clear();
    }
    return true;
}

void Window::deliver(TouchPhase phase) {
    const TouchList touches{touch_};
    const Event event(touches, touch_->timestamp());
    auto& arena = detail::GestureArena::shared();
    for (const auto& r : std::vector<std::shared_ptr<GestureRecognizer>>(touchRecognizers_)) {
        if (r->state() == GestureState::Failed || r->state() == GestureState::Cancelled ||
            r->view() == nullptr || !r->isEnabled()) {
            continue;
        }
        switch (phase) {
            case TouchPhase::Began:
                r->touchesBegan(touches, event);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                r->touchesMoved(touches, event);
                break;
            case TouchPhase::Ended:
                r->touchesEnded(touches, event);
                break;
            case TouchPhase::Cancelled:
                r->touchesCancelled(touches, event);
                break;
        }
    }
    if (!arena.viewReceivesTouches() || !touchView_) {
        return;
    }
    auto view = touchView_;
    switch (phase) {
        case TouchPhase::Began:
            view->touchesBegan(touches, event);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            view->touchesMoved(touches, event);
            break;
        case TouchPhase::Ended:
            view->touchesEnded(touches, event);
            break;
        case TouchPhase::Cancelled:
            view->touchesCancelled(touches, event);
            break;
    }
}

bool Window::sendText(const std::string& text) {
    Responder* first = Responder::firstResponder();
    return first != nullptr && first->insertText(text);
}

bool Window::sendDeleteBackward() {
    Responder* first = Responder::firstResponder();
    return first != nullptr && first->deleteBackward();
}

bool Window::sendReturn() {
    Responder* first = Responder::firstResponder();
    return first != nullptr && first->returnKey();
}

bool Window::sendKeyPress(const KeyPress& press) {
    Responder* first = Responder::firstResponder();
    return first != nullptr && first->pressKey(press);
}

}  // namespace ui
