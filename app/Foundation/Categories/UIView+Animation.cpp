/*
 * Animates views in three independent ways: icons flying across the key window, a pulse, and one
 * view growing over another. Both flight overloads build a path and end in
 * moveAnimiatonWithBezierPath, which lists the icon in imageVs and starts an animation group; the
 * group's delegate then calls animationDidStop to take the icon away. That list is shared by all
 * views and works as a queue. The pulse and the transition keep no state beyond what their blocks
 * capture.
 */
#include "app/Foundation/Categories/UIView+Animation.h"

#include <algorithm>

#include "platform/core/MainQueue.h"
#include "platform/ui/animation/AnimationGroup.h"
#include "platform/ui/animation/BasicAnimation.h"
#include "platform/ui/animation/KeyframeAnimation.h"
#include "platform/ui/animation/MediaTimingFunction.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr const char* kFlyingIconImage = "icon_message";

// Takes the oldest flying icon out when a flight's group stops; holds the flight's receiver until then.
class FlightDelegate : public ui::AnimationDelegate {
  public:
    explicit FlightDelegate(std::shared_ptr<ui::View> receiver) : receiver_(std::move(receiver)) {}
    // The leading :: is needed: without it the name would find this member instead of the free
    // function.
    void animationDidStop(ui::Animation& animation, bool finished) override {
        ::animationDidStop(*receiver_, animation, finished);
    }

  private:
    std::shared_ptr<ui::View> receiver_;
};

// Values and times pair up by index, so both lists must have the same length.
std::shared_ptr<ui::KeyframeAnimation> keyframes(const std::string& keyPath, std::vector<double> values,
                                                 std::vector<double> times) {
    auto animation = std::make_shared<ui::KeyframeAnimation>(keyPath);
    std::vector<ui::AnimationValue> list(values.begin(), values.end());
    animation->setValues(std::move(list));
    animation->setKeyTimes(std::move(times));
    animation->setFillMode(ui::FillMode::Forwards);
    return animation;
}

void scaleTo(ui::View& view, double scale) {
    view.setTransform(ui::AffineTransform::scale(scale, scale));
}

}  // namespace

ui::BezierPath flightPath(ui::Point begin, ui::Point end) {
    ui::BezierPath path;
    path.moveTo(begin);
    const double dx = end.x - begin.x;
    // Equal x would make the division below one by zero.
    if (dx == 0.0) {
        path.lineTo(end);
        return path;
    }
    // The factor that makes a parabola with its vertex at `begin` pass through `end`: from (0, 0)
    // to (100, 200) it is 200 / 10000 = 0.02, which gives y = 50 at x = 50.
    const double a = (end.y - begin.y) / (dx * dx);
    const auto y = [&](double x) { return begin.y + a * (x - begin.x) * (x - begin.x); };
    const double x1 = (begin.x + end.x) * 0.5;
    const double x2 = (begin.x + end.x) * 0.25;
    path.curveTo(end, ui::Point(x1, y(x1)), ui::Point(x2, y(x2)));
    return path;
}

void moveAnimiatonWithBeginPoint(ui::View& view, ui::Point begin, ui::Point end,
                                 AnimationCompleteBlock complete) {
    moveAnimiatonWithBezierPath(view, flightPath(begin, end), end, false, std::move(complete));
}

void moveAnimiatonWithBeginPoint(ui::View& view, ui::Point begin, ui::Point end, ui::Point control,
                                 AnimationCompleteBlock complete) {
    ui::BezierPath path;
    path.moveTo(begin);
    path.quadCurveTo(end, control);
    moveAnimiatonWithBezierPath(view, path, end, true, std::move(complete));
}

void moveAnimiatonWithBezierPath(ui::View& view, const ui::BezierPath& path, ui::Point end, bool changeScale,
                                 AnimationCompleteBlock complete) {
    auto icon = std::make_shared<ui::ImageView>(ui::Rect(0, 0, kFlyingIconSide, kFlyingIconSide));
    icon->setImage(ui::Image::named(kFlyingIconImage));
    if (ui::Window* window = ui::Window::keyWindow()) window->addSubview(icon);
    // The icon's real position is the end point from the start; the group only moves what is
    // displayed, so the icon does not jump when the animation is over.
    icon->setCenter(end);
    // Listed before the group starts, so that animationDidStop finds it.
    imageVs(view).push_back(icon);

    auto receiver = view.sharedFromThis();
    auto position = std::make_shared<ui::KeyframeAnimation>("position");
    position->setPath(path);
    // Both control points lie on the diagonal from (0, 0) to (1, 1), so the timing is linear.
    position->setTimingFunction(ui::MediaTimingFunction({0.15, 0.15}, {0.15, 0.15}));
    position->setRotationMode(ui::RotationMode::None);
    std::vector<std::shared_ptr<ui::Animation>> parts{position};
    if (changeScale) parts.push_back(keyframes("transform.scale", {0.5, 2, 1, 1}, {0.03, 0.1, 0.3, 0.5}));
    parts.push_back(keyframes("opacity", {0.5, 1, 1, 0.9}, {0.03, 0.1, 0.2, 0.5}));
    auto group = std::make_shared<ui::AnimationGroup>();
    group->setAnimations(std::move(parts));
    group->setDuration(kFlightDuration);
    group->setDelegate(std::make_shared<FlightDelegate>(receiver));
    icon->layer().addAnimation(group);
    // The caller's block does not wait for the group: it follows the flight's frame of kFlightBlockDuration.
    if (complete) core::MainQueue::after(kFlightBlockDuration, std::move(complete));
}

std::vector<std::shared_ptr<ui::ImageView>>& imageVs(const ui::View&) {
    // Created at the first call and handed out by reference: a flight appends to this very list
    // and animationDidStop erases from it. Nothing locks it, so callers must stay on one thread.
    static std::vector<std::shared_ptr<ui::ImageView>> icons;
    return icons;
}

// Takes the front icon without checking whose flight ended. That fits because every flight lasts
// kFlightDuration, so flights end in the order they began; flights of different lengths would need
// to look up their own icon.
void animationDidStop(ui::View& view, ui::Animation&, bool) {
    auto& icons = imageVs(view);
    if (icons.empty()) return;
    // A copy of the pointer, so the icon outlives its removal from the list.
    auto oldest = icons.front();
    icons.erase(icons.begin());
    oldest->removeFromSuperview();
}

void heartBeatAnimation(ui::View& view) {
    heartBeatAnimation(view, 1.0);
}

void heartBeatAnimation(ui::View& view, double n) {
    // The upper bound keeps the shrunken scale above zero: n = 9 gives 1 - 0.9 = 0.1, while 10
    // would give 0. The lower bound keeps the durations positive.
    n = std::clamp(n, 0.01, 9.0);
    if (n == 1.0) scaleTo(view, 0.001);
    auto target = view.sharedFromThis();
    // Each step starts in the completion of the one before, whether or not that one finished, and
    // the captured pointer keeps the view alive throughout. For n = 1 the scale goes 0.001, 1.1,
    // 0.9, 1 in 0.2 + 0.15 + 0.15 = 0.5 seconds.
    ui::ViewAnimation::animate(
        0.2 * n, [target, n] { scaleTo(*target, 1 + 0.1 * n); },
        [target, n](bool) {
            ui::ViewAnimation::animate(
                0.15 * n, [target, n] { scaleTo(*target, 1 - 0.1 * n); },
                [target, n](bool) {
                    ui::ViewAnimation::animate(
                        0.15 * n, [target] { target->setTransform(ui::AffineTransform::identity()); });
                });
        });
}

void transitionToView(const std::shared_ptr<ui::View>& to, const std::shared_ptr<ui::View>& from) {
    transitionToView(to, from, nullptr, nullptr);
}

void transitionToView(const std::shared_ptr<ui::View>& to, const std::shared_ptr<ui::View>& from,
                      AnimationCompleteBlock animate, AnimationCompleteBlock complete) {
    // On this early return neither block runs, so a caller must not count on `complete` being
    // called.
    if (!to || !from || to->superview() == nullptr || to->superview() != from->superview()) return;
    const ui::Rect source = from->frame();
    // The start size is a quarter of the width and half of the height: 50 by 50 for a 200 by 100
    // frame. The corner radius below starts at a quarter of the width too, 50 here. The centre is
    // set after the frame, which would otherwise put the view back at the origin.
    to->setFrame(ui::Rect(0, 0, source.size.width * 0.25, source.size.height * 0.5));
    to->setCenter(from->center());
    // Clipping makes the animated corner radius cut the content as well; it stays on afterwards.
    to->setClipsToBounds(true);
    to->setHidden(false);
    to->superview()->bringSubviewToFront(to.get());
    if (animate) ui::ViewAnimation::animate(0.5, [animate] { animate(); });
    ui::ViewAnimation::animateWithSpring(
        0.5, 0, 0.9, 1, ui::AnimationCurveLinear,
        [to, source] {
            to->setFrame(source);
            auto corner = std::make_shared<ui::BasicAnimation>("cornerRadius");
            corner->setTimingFunction(ui::MediaTimingFunction::linear());
            corner->setFromValue(source.size.width * 0.25);
            corner->setByValue(source.size.width * 0.125);
            corner->setToValue(0.0);
            corner->setDuration(0.3);
            to->layer().addAnimation(corner, "cornerRadius");
        },
        [from, complete = std::move(complete)](bool) {
            // Hidden only now, so `from` stays visible around `to` while that grows.
            from->setHidden(true);
            if (complete) core::MainQueue::after(0.2, complete);
        });
}
