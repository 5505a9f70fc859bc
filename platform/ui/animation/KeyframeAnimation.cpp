/*
 * Finds the path segment or pair of values that the progress falls in and writes the point or
 * blend there. A path that is not empty takes precedence over the values.
 */
#include "platform/ui/animation/KeyframeAnimation.h"

#include <algorithm>

namespace ui {

void KeyframeAnimation::applyProgress(double progress, double, LayerState& state) const {
    if (path_ && !path_->isEmpty()) {
        const std::size_t segments = path_->segmentCount();
        if (segments == 0) {
            KeyPath::set(state, keyPath_, path_->startPoint());
            return;
        }
        const double scaled = std::clamp(progress, 0.0, 1.0) * static_cast<double>(segments);
        // With 4 segments, progress 0.6 scales to 2.4, which is segment 2 at 0.4. Progress 1 would
        // index past the end, so it stays on the last segment at 1.
        const std::size_t index = std::min(segments - 1, static_cast<std::size_t>(scaled));
        KeyPath::set(state, keyPath_, path_->pointOnSegment(index, scaled - static_cast<double>(index)));
        return;
    }
    if (values_.empty()) return;
    const std::size_t n = values_.size();
    if (n == 1) {
        KeyPath::set(state, keyPath_, values_.front());
        return;
    }
    // Key times: given, or evenly spread.
    auto timeAt = [&](std::size_t i) {
        if (keyTimes_.size() == n) return keyTimes_[i];
        return static_cast<double>(i) / static_cast<double>(n - 1);
    };
    if (progress <= timeAt(0)) {
        KeyPath::set(state, keyPath_, values_.front());
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double t0 = timeAt(i), t1 = timeAt(i + 1);
        // The last pair also takes progress beyond the final key time.
        if (progress <= t1 || i + 2 == n) {
            if (mode_ == CalculationMode::Discrete) {
                KeyPath::set(state, keyPath_, progress < t1 ? values_[i] : values_[i + 1]);
                return;
            }
            // Equal key times leave no span to divide by, so the later value applies.
            double local = t1 > t0 ? std::clamp((progress - t0) / (t1 - t0), 0.0, 1.0) : 1.0;
            if (i < timings_.size()) local = timings_[i].evaluate(local);
            KeyPath::set(state, keyPath_, KeyPath::interpolate(values_[i], values_[i + 1], local));
            return;
        }
    }
}

}  // namespace ui
