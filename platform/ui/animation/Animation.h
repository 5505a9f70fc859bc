#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/ui/animation/MediaTimingFunction.h"
#include "platform/ui/drawing/LayerState.h"

namespace ui {

class Animation;

// Told when an animation starts and stops (finished, or removed before its end).
class AnimationDelegate {
  public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStart(Animation&) {}
    virtual void animationDidStop(Animation&, bool /*finished*/) {}
};

enum class FillMode { Removed, Forwards, Backwards, Both };

// A change of layer properties over time on the run loop's clock. Added to a layer, it changes what is drawn
// (the presentation), never the layer's model values. Times are in seconds; beginTime delays the start.
class Animation : public std::enable_shared_from_this<Animation> {
  public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    virtual ~Animation();

    double duration() const { return duration_; }
    void setDuration(double seconds) {
        duration_ = seconds;
        durationSet_ = true;
    }
    double beginTime() const { return beginTime_; }
    void setBeginTime(double seconds) { beginTime_ = seconds; }
    const MediaTimingFunction& timingFunction() const { return timing_; }
    void setTimingFunction(const MediaTimingFunction& f) { timing_ = f; }
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double count) { repeatCount_ = count; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool reverses) { autoreverses_ = reverses; }
    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode mode) { fillMode_ = mode; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool removed) { removedOnCompletion_ = removed; }
    // The delegate is kept until the animation stops.
    const std::shared_ptr<AnimationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<AnimationDelegate> delegate) { delegate_ = std::move(delegate); }
    // Called once when the animation stops, with whether it finished.
    void setCompletion(std::function<void(bool)> completion) { completion_ = std::move(completion); }

    // How long it runs, repeats and reversals included (infinite when repeating forever).
    double activeDuration(double inheritedDuration = 0) const;
    // Applies the animation at `elapsed` seconds after it started (its delay not yet counted) to `state`. An
    // animation in a group without a duration of its own lasts as long as the group (`inheritedDuration`).
    void applyAt(double elapsed, LayerState& state, double inheritedDuration = 0) const;

    // Called by the layer.
    void notifyStart();
    void notifyStop(bool finished);

  protected:
    // Applies the animation at progress `progress` (after timing) and raw `time` within one cycle.
    virtual void applyProgress(double progress, double time, LayerState& state) const = 0;
    double duration_ = 0.25;
    bool durationSet_ = false;

  private:
    double beginTime_ = 0;
    MediaTimingFunction timing_;
    double repeatCount_ = 0;
    bool autoreverses_ = false;
    FillMode fillMode_ = FillMode::Removed;
    bool removedOnCompletion_ = true;
    std::shared_ptr<AnimationDelegate> delegate_;
    std::function<void(bool)> completion_;
    bool stopped_ = false;
};

}  // namespace ui
