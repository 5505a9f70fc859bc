#pragma once

// The fly-to-cart flight, the heartbeat pulse and the grow transition. Points of a flight are in the key
// window's coordinates; the flying icons live in the key window.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/drawing/BezierPath.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

namespace ui {
class Animation;
}

using AnimationCompleteBlock = std::function<void()>;

// A flight lasts this long; the view animation around it (and so the caller's block) takes
// kFlightBlockDuration.
constexpr double kFlightDuration = 0.5;
constexpr double kFlightBlockDuration = 0.6;
// Side of a flying icon.
constexpr double kFlyingIconSide = 16.0;

// The path of the unscaled flight: a cubic curve along the parabola whose vertex is the begin point and which
// passes through the end point. Points sharing their x have no such parabola: the path is then a straight
// line.
ui::BezierPath flightPath(ui::Point begin, ui::Point end);

// Flies an icon along flightPath, without scaling.
void moveAnimiatonWithBeginPoint(ui::View& view, ui::Point begin, ui::Point end,
                                 AnimationCompleteBlock complete);
// Flies an icon along one quadratic segment through the control point, growing and shrinking on the way.
void moveAnimiatonWithBeginPoint(ui::View& view, ui::Point begin, ui::Point end, ui::Point control,
                                 AnimationCompleteBlock complete);
// The flight: the icon rests at the end point; `complete` runs after kFlightBlockDuration.
void moveAnimiatonWithBezierPath(ui::View& view, const ui::BezierPath& path, ui::Point end, bool changeScale,
                                 AnimationCompleteBlock complete);
// The icons in flight, oldest first (the same list whatever the view).
std::vector<std::shared_ptr<ui::ImageView>>& imageVs(const ui::View& view);
// A flight ended: the oldest icon leaves its window and the list.
void animationDidStop(ui::View& view, ui::Animation& animation, bool finished);

// The pulse: grow by 10 % of n, shrink as far below, back to normal, in 0.2 n, 0.15 n and 0.15 n seconds (n
// is kept between 0.01 and 9). With n exactly 1 the view first pops up from nothing.
void heartBeatAnimation(ui::View& view);
void heartBeatAnimation(ui::View& view, double n);

// Grows `to` out of the middle of `from` into `from`'s frame with a spring and hides `from`; both must share
// their superview, otherwise nothing happens. `animate` runs as a plain 0.5 s animation alongside; `complete`
// runs 0.2 s after the spring ends.
void transitionToView(const std::shared_ptr<ui::View>& to, const std::shared_ptr<ui::View>& from);
void transitionToView(const std::shared_ptr<ui::View>& to, const std::shared_ptr<ui::View>& from,
                      AnimationCompleteBlock animate, AnimationCompleteBlock complete);
