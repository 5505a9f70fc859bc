#include "platform/ui/views/View.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/detail/FocusPassing.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"

namespace ui {

namespace {

// Views that asked for layout; one pass on the run loop's next turn lays out their trees.
struct LayoutQueue {
    std::vector<std::weak_ptr<View>> views;
    bool scheduled = false;
};

LayoutQueue& layoutQueue() {
    static LayoutQueue queue;
    return queue;
}

void runLayoutPass() {
    LayoutQueue& queue = layoutQueue();
    queue.scheduled = false;
    auto views = std::move(queue.views);
    queue.views.clear();
    // A tree is laid out once from its root, however many of its views asked: each pass walks every view of
    // the tree. A view that asks again while its tree is laid out is laid out by the pass that asking posts.
    std::vector<const View*> laidOut;
    for (const auto& weak : views) {
        if (auto view = weak.lock()) {
            View* root = view.get();
            while (root->superview() != nullptr) {
                root = root->superview();
            }
            if (std::find(laidOut.begin(), laidOut.end(), root) != laidOut.end()) continue;
            laidOut.push_back(root);
            root->layoutIfNeeded();
        }
    }
}

}  // namespace

View::View() : View(std::make_shared<Layer>()) {}

View::View(const Rect& frame) : View() {
    setFrame(frame);
}

View::View(std::shared_ptr<Layer> layer) : layer_(std::move(layer)) {
    layer_->view_ = this;
}

View::~View() {
    forgetFirstResponder();
    detail::forgetAccessibility(this);
    for (auto& sub : subviews_) {
        sub->superview_ = nullptr;
    }
    for (auto& recognizer : recognizers_) {
        recognizer->setView(nullptr);
    }
    layer_->view_ = nullptr;
    if (layer_->superlayer() != nullptr) {
        layer_->superlayer()->removeSublayer(layer_.get());
    }
}

Rect View::frame() const {
    return layer_->frame();
}
void View::setFrame(const Rect& frame) {
    layer_->setFrame(frame);
}
Rect View::bounds() const {
    return layer_->bounds();
}
void View::setBounds(const Rect& bounds) {
    layer_->setBounds(bounds);
}
Point View::center() const {
    return layer_->position();
}
void View::setCenter(Point center) {
    layer_->setPosition(center);
}
AffineTransform View::transform() const {
    return layer_->transform();
}
void View::setTransform(const AffineTransform& transform) {
    layer_->setTransform(transform);
}
double View::alpha() const {
    return layer_->opacity();
}
void View::setAlpha(double alpha) {
    layer_->setOpacity(alpha);
}
bool View::isHidden() const {
    return layer_->isHidden();
}
void View::setHidden(bool hidden) {
    layer_->setHidden(hidden);
}
bool View::clipsToBounds() const {
    return layer_->masksToBounds();
}
void View::setClipsToBounds(bool clips) {
    layer_->setMasksToBounds(clips);
}
Color View::backgroundColor() const {
    return layer_->backgroundColor();
}
void View::setBackgroundColor(const Color& color) {
    layer_->setBackgroundColor(color);
}

void View::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    setNeedsDisplay();
}

void View::boundsDidChange(const Rect& oldBounds) {
    if (!(oldBounds.size == bounds().size)) {
        resizeSubviews(oldBounds.size);
        setNeedsLayout();
    }
}

void View::resizeSubviews(Size oldSize) {
    if (!autoresizesSubviews_) {
        return;
    }
    const Size newSize = bounds().size;
    const double dw = newSize.width - oldSize.width;
    const double dh = newSize.height - oldSize.height;
    for (const auto& sub : subviews_) {
        const unsigned m = sub->autoresizingMask_;
        if (m == AutoresizingNone) {
            continue;
        }
        Rect f = sub->frame();
        // The change is shared among the flexible parts in proportion to their sizes.
        auto share = [](double delta, double a, bool fa, double b, bool fb, double c, bool fc, double& outA,
                        double& outB) {
            const double total = (fa ? a : 0) + (fb ? b : 0) + (fc ? c : 0);
            const int count = (fa ? 1 : 0) + (fb ? 1 : 0) + (fc ? 1 : 0);
            auto part = [&](double v, bool flex) {
                if (!flex || count == 0) return 0.0;
                return total > 0 ? delta * v / total : delta / count;
            };
            outA = part(a, fa);
            outB = part(b, fb);
        };
        double dx = 0, dwidth = 0;
        share(dw, f.x(), m & FlexibleLeftMargin, f.width(), m & FlexibleWidth, oldSize.width - f.maxX(),
              m & FlexibleRightMargin, dx, dwidth);
        double dy = 0, dheight = 0;
        share(dh, f.y(), m & FlexibleTopMargin, f.height(), m & FlexibleHeight, oldSize.height - f.maxY(),
              m & FlexibleBottomMargin, dy, dheight);
        sub->setFrame({f.x() + dx, f.y() + dy, f.width() + dwidth, f.height() + dheight});
    }
}

// --- tree -------------------------------------------------------------------------------------------------

Window* View::window() const {
    const View* v = this;
    while (v->superview_ != nullptr) {
        v = v->superview_;
    }
    return dynamic_cast<Window*>(const_cast<View*>(v));
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view || view.get() == this || isDescendantOf(view.get())) {
        return;
    }
    auto keep = view;
    Window* oldWindow = view->window();
    Window* newWindow = window();
    if (view->superview_ == this) {
        // Re-ordering among our own subviews.
        const auto it = std::find(subviews_.begin(), subviews_.end(), view);
        const auto oldIndex = static_cast<std::size_t>(it - subviews_.begin());
        subviews_.erase(it);
        if (oldIndex < index) --index;
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    } else {
        keep->willMoveToSuperview(this);
        if (oldWindow != newWindow) {
            keep->notifyWillMoveToWindow(newWindow);
        }
        if (keep->superview_ != nullptr) {
            keep->superview_->detachSubview(keep.get());
        }
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
        keep->superview_ = this;
    }
    // The layer goes just below the layer of the subview that now follows it, or on top.
    const std::size_t at =
        static_cast<std::size_t>(std::find(subviews_.begin(), subviews_.end(), keep) - subviews_.begin());
    if (at + 1 < subviews_.size()) {
        layer_->insertSublayerBelow(keep->layer_, subviews_[at + 1]->layer_.get());
    } else {
        layer_->addSublayer(keep->layer_);
    }
    if (oldWindow != newWindow) {
        keep->notifyDidMoveToWindow();
    }
    keep->didMoveToSuperview();
    didAddSubview(keep.get());
    keep->setNeedsLayout();
    setNeedsLayout();
}

void View::notifyWillMoveToWindow(Window* newWindow) {
    willMoveToWindow(newWindow);
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) {
        sub->notifyWillMoveToWindow(newWindow);
    }
}

void View::notifyDidMoveToWindow() {
    if (window() == nullptr) {
        forgetFirstResponder();
    }
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) {
        sub->notifyDidMoveToWindow();
    }
    didMoveToWindow();
}

void View::detachSubview(View* view) {
    const auto it = std::find_if(subviews_.begin(), subviews_.end(),
                                 [&](const std::shared_ptr<View>& v) { return v.get() == view; });
    if (it == subviews_.end()) {
        return;
    }
    auto keep = *it;
    willRemoveSubview(view);
    subviews_.erase(std::find(subviews_.begin(), subviews_.end(), keep));
    layer_->removeSublayer(keep->layer_.get());
    keep->superview_ = nullptr;
    setNeedsLayout();
}

void View::addSubview(const std::shared_ptr<View>& view) {
    attach(view, view && view->superview_ == this ? subviews_.size() : subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    attach(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
    const auto it = std::find_if(subviews_.begin(), subviews_.end(),
                                 [&](const std::shared_ptr<View>& v) { return v.get() == sibling; });
    attach(view, it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
    const auto it = std::find_if(subviews_.begin(), subviews_.end(),
                                 [&](const std::shared_ptr<View>& v) { return v.get() == sibling; });
    attach(view,
           it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::bringSubviewToFront(const View* view) {
    const auto it = std::find_if(subviews_.begin(), subviews_.end(),
                                 [&](const std::shared_ptr<View>& v) { return v.get() == view; });
    if (it != subviews_.end()) {
        auto keep = *it;
        subviews_.erase(it);
        subviews_.push_back(keep);
        layer_->addSublayer(keep->layer_);
    }
}

void View::sendSubviewToBack(const View* view) {
    const auto it = std::find_if(subviews_.begin(), subviews_.end(),
                                 [&](const std::shared_ptr<View>& v) { return v.get() == view; });
    if (it != subviews_.end()) {
        auto keep = *it;
        subviews_.erase(it);
        subviews_.insert(subviews_.begin(), keep);
        layer_->insertSublayer(keep->layer_, 0);
    }
}

void View::exchangeSubviews(std::size_t index1, std::size_t index2) {
    if (index1 >= subviews_.size() || index2 >= subviews_.size() || index1 == index2) {
        return;
    }
    std::swap(subviews_[index1], subviews_[index2]);
    // Put the layers in the new order too, keeping other sublayers where they are.
    const Layer* a = subviews_[index1]->layer_.get();
    const Layer* b = subviews_[index2]->layer_.get();
    auto& sublayers = layer_->sublayers_;
    const auto ia = std::find_if(sublayers.begin(), sublayers.end(), [&](auto& l) { return l.get() == a; });
    const auto ib = std::find_if(sublayers.begin(), sublayers.end(), [&](auto& l) { return l.get() == b; });
    if (ia != sublayers.end() && ib != sublayers.end()) {
        std::iter_swap(ia, ib);
    }
    Layer::markDisplayChanged();
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (parent == nullptr) {
        return;
    }
    auto keep = shared_from_this();
    Window* oldWindow = window();
    willMoveToSuperview(nullptr);
    if (oldWindow != nullptr) {
        notifyWillMoveToWindow(nullptr);
    }
    parent->detachSubview(this);
    if (oldWindow != nullptr) {
        notifyDidMoveToWindow();
    }
    didMoveToSuperview();
}

bool View::isDescendantOf(const View* view) const {
    for (const View* v = this; v != nullptr; v = v->superview_) {
        if (v == view) {
            return true;
        }
    }
    return false;
}

View* View::viewWithTag(std::int64_t tag) {
    if (tag_ == tag) {
        return this;
    }
    for (const auto& sub : subviews_) {
        if (View* found = sub->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

void View::willMoveToSuperview(View*) {}
void View::didMoveToSuperview() {}
void View::willMoveToWindow(Window*) {}
void View::didMoveToWindow() {}
void View::didAddSubview(View*) {}
void View::willRemoveSubview(View*) {}

// --- layout -----------------------------------------------------------------------------------------------

void View::setNeedsLayout() {
    needsLayout_ = true;
    // A view marked is above others marked: the marking stops at the first.
    for (View* above = superview_; above != nullptr && !above->subviewsNeedLayout_;
         above = above->superview_) {
        above->subviewsNeedLayout_ = true;
    }
    Layer::markDisplayChanged();
    LayoutQueue& queue = layoutQueue();
    auto self = weak_from_this();
    if (self.expired()) {
        return;  // not yet owned (still being built); laid out when drawn or asked
    }
    queue.views.push_back(std::move(self));
    if (!queue.scheduled) {
        queue.scheduled = true;
        core::RunLoop::main().post(runLayoutPass);
    }
}

void View::layoutIfNeeded() {
    if (!needsLayout_ && !subviewsNeedLayout_) return;
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    // Cleared before the subviews are laid out: one that asks again meanwhile marks this view anew.
    subviewsNeedLayout_ = false;
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) {
        sub->layoutIfNeeded();
    }
}

void View::layoutSubviews() {}

Size View::sizeThatFits(Size) const {
    return bounds().size;
}

void View::sizeToFit() {
    const Rect f = frame();
    const Size s = sizeThatFits(bounds().size);
    setFrame({f.origin, s});
}

// --- conversion -------------------------------------------------------------------------------------------

AffineTransform View::toRoot() const {
    AffineTransform t;
    for (const View* v = this; v->superview_ != nullptr; v = v->superview_) {
        t = t.concat(v->layer_->model().toSuperlayer());
    }
    return t;
}

Point View::convertPointTo(Point point, const View* view) const {
    const Point inRoot = toRoot().apply(point);
    return view == nullptr ? inRoot : view->toRoot().inverted().apply(inRoot);
}

Point View::convertPointFrom(Point point, const View* view) const {
    const Point inRoot = view == nullptr ? point : view->toRoot().apply(point);
    return toRoot().inverted().apply(inRoot);
}

Rect View::convertRectTo(const Rect& rect, const View* view) const {
    const AffineTransform t = view == nullptr ? toRoot() : toRoot().concat(view->toRoot().inverted());
    return t.apply(rect);
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const {
    const AffineTransform from = view == nullptr ? AffineTransform() : view->toRoot();
    return from.concat(toRoot().inverted()).apply(rect);
}

// --- hit testing and responders -------------------------------------------------------------------------

View* View::hitTest(Point point, const Event* event) {
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01 || !pointInside(point, event)) {
        return nullptr;
    }
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        View* sub = it->get();
        const Point local = sub->layer_->model().fromSuperlayer(point);
        if (View* hit = sub->hitTest(local, event)) {
            return hit;
        }
    }
    return this;
}

bool View::pointInside(Point point, const Event*) const {
    return bounds().contains(point);
}

Responder* View::nextResponder() const {
    return superview_;
}

bool View::endEditing(bool force) {
    Responder* first = Responder::firstResponder();
    auto* view = dynamic_cast<View*>(first);
    if (view == nullptr || !view->isDescendantOf(this)) {
        return true;
    }
    if (view->resignFirstResponder()) {
        return true;
    }
    if (force) {
        view->forgetFirstResponder();
        return true;
    }
    return false;
}

bool View::holdsKeyboardFocus() const {
    const View* focus = detail::FocusPassing::keyboardFocus();
    return focus != nullptr && focus->isDescendantOf(this);
}

// --- gestures ---------------------------------------------------------------------------------------------

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer ||
        std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) {
        return;
    }
    if (View* old = recognizer->view()) {
        old->removeGestureRecognizer(recognizer.get());
    }
    recognizers_.push_back(recognizer);
    recognizer->setView(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    const auto it =
        std::find_if(recognizers_.begin(), recognizers_.end(),
                     [&](const std::shared_ptr<GestureRecognizer>& r) { return r.get() == recognizer; });
    if (it != recognizers_.end()) {
        auto keep = *it;
        recognizers_.erase(it);
        keep->setView(nullptr);
    }
}

bool View::gestureRecognizerShouldBegin(GestureRecognizer&) {
    return true;
}

bool View::shouldOfferTouchTo(const GestureRecognizer& recognizer, const View* touched) const {
    if (!recognizer.isTapRecognizer()) {
        return true;
    }
    for (const View* v = touched; v != nullptr && v != this; v = v->superview_) {
        if (v->takesTapsFromAncestors()) {
            return false;
        }
    }
    return true;
}

// --- drawing ----------------------------------------------------------------------------------------------

void View::drawRect(GraphicsContext&, const Rect&) {}

void View::setNeedsDisplay() {
    Layer::markDisplayChanged();
}

}  // namespace ui
