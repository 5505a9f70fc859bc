/*
 * Keeps a layer's model values, its place in the layer tree and its animations. Setters of
 * animatable values change a copy of the model and hand it to changeState, which offers the change
 * to view animations before storing it; the other setters write their field and mark the display
 * changed. Animations are laid over a copy of the model by presentation(), so the model keeps its
 * target values while they run. All layers share two values: the count of running animations and
 * the display generation.
 */
#include "platform/ui/drawing/Layer.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/views/View.h"

namespace ui {

namespace {
// Counts unfinished animations across all layers; one that has ended but is kept for its end state
// no longer counts.
std::size_t& runningCount() {
    static std::size_t count = 0;
    return count;
}

std::uint64_t& generation() {
    static std::uint64_t value = 1;
    return value;
}
}  // namespace

std::uint64_t Layer::displayGeneration() {
    return generation();
}
void Layer::markDisplayChanged() {
    ++generation();
}

Layer::Layer() = default;

Layer::~Layer() {
    while (!animations_.empty()) {
        stopAnimation(animations_.size() - 1, false);
    }
    // A sublayer may outlive this layer through another owner, so its raw back pointer is cleared
    // here.
    for (auto& sub : sublayers_) {
        sub->superlayer_ = nullptr;
    }
}

void Layer::changeState(LayerState next) {
    if (view_ != nullptr) {
        // Must come before the model is overwritten, since the animation needs both the old and
        // the new values.
        ViewAnimation::propertiesChanged(*this, model_, next);
    }
    const Rect oldBounds = model_.bounds;
    model_ = next;
    markDisplayChanged();
    if (view_ != nullptr && !(oldBounds == model_.bounds)) {
        // Called after the model is stored, so the view already reads its new bounds here and gets
        // the old ones as the argument.
        view_->boundsDidChange(oldBounds);
    }
}

void Layer::setBounds(const Rect& bounds) {
    LayerState s = model_;
    s.bounds = bounds;
    changeState(s);
}

void Layer::setPosition(Point position) {
    LayerState s = model_;
    s.position = position;
    changeState(s);
}

void Layer::setAnchorPoint(Point anchor) {
    LayerState s = model_;
    s.anchorPoint = anchor;
    changeState(s);
}

void Layer::setTransform(const AffineTransform& transform) {
    LayerState s = model_;
    s.transform = transform;
    changeState(s);
}

void Layer::setFrame(const Rect& frame) {
    // The frame is the transformed bounds; with a transform in place only the untransformed size is kept.
    const Rect f = frame.standardized();
    LayerState s = model_;
    s.bounds.size = f.size;
    // Places the anchor inside the new frame: {10, 20, 100, 50} with the anchor at 0.5, 0.5 gives
    // position {60, 45}. The origin of the bounds is left alone.
    s.position = {f.minX() + s.anchorPoint.x * f.width(), f.minY() + s.anchorPoint.y * f.height()};
    changeState(s);
}

void Layer::setOpacity(double opacity) {
    LayerState s = model_;
    s.opacity = std::clamp(opacity, 0.0, 1.0);
    changeState(s);
}

// Not part of LayerState, so this takes effect at once and view animations are not told of it.
void Layer::setHidden(bool hidden) {
    hidden_ = hidden;
    markDisplayChanged();
}

void Layer::setMasksToBounds(bool masks) {
    masksToBounds_ = masks;
    markDisplayChanged();
}

void Layer::setBackgroundColor(const Color& color) {
    LayerState s = model_;
    s.backgroundColor = color;
    changeState(s);
}

void Layer::setCornerRadius(double radius) {
    LayerState s = model_;
    s.cornerRadius = std::max(0.0, radius);
    changeState(s);
}

void Layer::setBorderWidth(double width) {
    LayerState s = model_;
    s.borderWidth = std::max(0.0, width);
    changeState(s);
}

void Layer::setBorderColor(const Color& color) {
    LayerState s = model_;
    s.borderColor = color;
    changeState(s);
}

void Layer::setShadowColor(const Color& color) {
    LayerState s = model_;
    s.shadowColor = color;
    changeState(s);
}

void Layer::setShadowOpacity(double opacity) {
    LayerState s = model_;
    s.shadowOpacity = std::clamp(opacity, 0.0, 1.0);
    changeState(s);
}

void Layer::setShadowOffset(Size offset) {
    LayerState s = model_;
    s.shadowOffset = offset;
    changeState(s);
}

void Layer::setShadowRadius(double radius) {
    LayerState s = model_;
    s.shadowRadius = std::max(0.0, radius);
    changeState(s);
}

void Layer::setShadowPath(std::optional<BezierPath> path) {
    shadowPath_ = std::move(path);
    markDisplayChanged();
}

void Layer::setContents(const Image& image) {
    contents_ = image;
    markDisplayChanged();
}

// The mask is held apart from sublayers_, and its superlayer_ is not set.
void Layer::setMask(std::shared_ptr<Layer> mask) {
    mask_ = std::move(mask);
    markDisplayChanged();
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    insertSublayer(layer, sublayers_.size());
}

// The index counts places in the list as it is before the call, even when the layer is already in
// it; one past the end means on top.
void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
    if (!layer || layer.get() == this) {
        return;
    }
    auto keep = layer;  // removing it from its old place may drop the last reference
    if (layer->superlayer_ == this) {
        const auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
        const auto oldIndex = static_cast<std::size_t>(it - sublayers_.begin());
        sublayers_.erase(it);
        // Erasing an earlier entry shifts the rest down. In [A, B, C], moving A to index 2 leaves
        // [B, C] and index 1, giving [B, A, C], with A still just before C.
        if (oldIndex < index) {
            --index;
        }
    } else if (layer->superlayer_ != nullptr) {
        layer->superlayer_->removeSublayer(layer.get());
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superlayer_ = this;
    markDisplayChanged();
}

// When the sibling is not a sublayer here, the layer goes to the bottom.
void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    const auto it = std::find_if(sublayers_.begin(), sublayers_.end(),
                                 [&](const std::shared_ptr<Layer>& l) { return l.get() == sibling; });
    insertSublayer(layer, it == sublayers_.end() ? 0 : static_cast<std::size_t>(it - sublayers_.begin()));
}

// When the sibling is not a sublayer here, the layer goes on top.
void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    const auto it = std::find_if(sublayers_.begin(), sublayers_.end(),
                                 [&](const std::shared_ptr<Layer>& l) { return l.get() == sibling; });
    insertSublayer(layer, it == sublayers_.end() ? sublayers_.size()
                                                 : static_cast<std::size_t>(it - sublayers_.begin()) + 1);
}

void Layer::removeSublayer(const Layer* layer) {
    const auto it = std::find_if(sublayers_.begin(), sublayers_.end(),
                                 [&](const std::shared_ptr<Layer>& l) { return l.get() == layer; });
    if (it != sublayers_.end()) {
        (*it)->superlayer_ = nullptr;
        sublayers_.erase(it);
        markDisplayChanged();
    }
}

void Layer::removeFromSuperlayer() {
    if (superlayer_ != nullptr) {
        // A backing layer whose view has a superview leaves through the view, so that the view
        // tree is changed too and not the layer list alone.
        if (view_ != nullptr && view_->superview() != nullptr) {
            view_->removeFromSuperview();
            return;
        }
        superlayer_->removeSublayer(this);
    }
}

void Layer::drawInContext(GraphicsContext&) {}

void Layer::setNeedsDisplay() {
    markDisplayChanged();
}

LayerState Layer::presentation() const {
    if (animations_.empty()) {
        return model_;
    }
    LayerState state = model_;
    const double now = core::RunLoop::main().now();
    // Applied in the order they were added, so a later animation works on the state the earlier
    // ones left. Ended animations still in the list are applied as well, which is how their end
    // state stays visible.
    for (const Running& r : animations_) {
        r.animation->applyAt(now - r.begin, state);
    }
    return state;
}

bool Layer::hasRunningAnimations() {
    return runningCount() > 0;
}

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key) {
    if (!animation) {
        return;
    }
    if (!key.empty()) {
        removeAnimation(key);
    }
    auto& loop = core::RunLoop::main();
    Running r{key, animation, loop.now(), 0, false};
    const double end = animation->beginTime() + animation->activeDuration();
    // An animation without an end gets no end task and stays until it is removed. Otherwise a
    // begin time of 0.5 and an active duration of 2 put the end at 2.5 from now.
    if (end < Animation::kForever) {
        // The task may fire after the layer is gone, hence the weak pointer. It locks only if a
        // shared_ptr owns the layer, so a layer must be owned that way for its animations to end
        // by themselves.
        std::weak_ptr<Layer> weak = weak_from_this();
        // The raw pointer serves to find the entry; animationEnded uses it only after matching it
        // with an animation the list still owns.
        Animation* raw = animation.get();
        r.endTask = loop.schedule(std::max(0.0, end), [weak, raw] {
            if (auto self = weak.lock()) {
                self->animationEnded(raw);
            }
        });
    }
    animations_.push_back(std::move(r));
    ++runningCount();
    markDisplayChanged();
    animation->notifyStart();
}

void Layer::animationEnded(Animation* animation) {
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        if (animations_[i].animation.get() == animation && !animations_[i].finished) {
            // The end task has already fired, so zero keeps stopAnimation from cancelling it.
            animations_[i].endTask = 0;
            if (animation->isRemovedOnCompletion()) {
                stopAnimation(i, true);
            } else {
                // Kept (holding its end state) until removed; its stop is reported now.
                animations_[i].finished = true;
                // Taken off the count here; the finished flag stops stopAnimation from taking it
                // off again at removal.
                --runningCount();
                // The callback may change the list and drop this entry, so a local reference keeps
                // the animation alive through it.
                auto keep = animations_[i].animation;
                keep->notifyStop(true);
            }
            markDisplayChanged();
            return;
        }
    }
}

void Layer::stopAnimation(std::size_t index, bool finished) {
    // Copied because the entry is erased before the callback runs; a callback that adds or removes
    // animations then finds the list already settled.
    Running r = animations_[index];
    animations_.erase(animations_.begin() + static_cast<std::ptrdiff_t>(index));
    if (r.endTask != 0) {
        core::RunLoop::main().cancel(r.endTask);
    }
    if (!r.finished) {
        --runningCount();
    }
    markDisplayChanged();
    if (finished || r.finished) {
        r.animation->notifyStop(true);
    } else {
        // Removed before its end: told on the next turn, so callers may start another in its place first.
        auto animation = r.animation;
        core::RunLoop::main().post([animation] { animation->notifyStop(false); });
    }
}

// Stopping at the first match is enough for a non-empty key, because addAnimation removes the old
// holder before adding a new one.
void Layer::removeAnimation(const std::string& key) {
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        if (animations_[i].key == key) {
            stopAnimation(i, false);
            return;
        }
    }
}

void Layer::removeAllAnimations() {
    while (!animations_.empty()) {
        stopAnimation(animations_.size() - 1, false);
    }
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
    for (const Running& r : animations_) {
        if (!key.empty() && r.key == key) {
            return r.animation;
        }
    }
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const Running& r : animations_) {
        if (!r.key.empty()) keys.push_back(r.key);
    }
    return keys;
}

}  // namespace ui
