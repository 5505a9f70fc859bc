#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/views/View.h"

namespace ui {

class ActivityIndicatorView;
class Label;

// The heads-up display that floats over a view while something happens: a dark rounded box in the middle of
// its host holding a large spinner (or a view of the caller's) and a line of text below. It covers its host
// and takes the touches that land on it. Showing and hiding fade over 0.3 seconds; a hide may be scheduled
// after a delay on the run loop's clock and such pending hides can be cancelled.
class ProgressHud : public View {
  public:
    enum class Mode { Indeterminate, CustomView, Text };
    enum class AnimationType { Fade, Zoom };

    static constexpr double kMargin = 20.0;
    static constexpr double kPadding = 4.0;
    static constexpr double kCornerRadius = 10.0;
    static constexpr double kOpacity = 0.8;
    static constexpr double kFontSize = 16.0;
    static constexpr double kAnimationDuration = 0.3;

    // A HUD sized to cover `host` (not yet added to it).
    static std::shared_ptr<ProgressHud> forView(const View& host);
    // A line of text over the key window for `seconds` (a notice of the system's own, such as a refused
    // paste); null when there is no key window.
    static std::shared_ptr<ProgressHud> showText(const std::string& text, double seconds = 1.5);
    explicit ProgressHud(const Rect& frame);
    ~ProgressHud() override;

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    AnimationType animationType() const { return animationType_; }
    void setAnimationType(AnimationType type) { animationType_ = type; }
    const std::string& labelText() const { return labelText_; }
    void setLabelText(const std::string& text);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

    void show(bool animated);
    void hide(bool animated);
    // Hides after `delay` seconds; every call schedules one more hide.
    void hide(bool animated, double delay);
    // Forgets every scheduled hide.
    void cancelPendingHides();
    std::size_t pendingHideCount() const { return pendingHides_.size(); }

    // The rounded box, its text label and the spinner, for layout checks.
    const View& bezel() const { return *bezel_; }
    const Label& label() const { return *label_; }
    const ActivityIndicatorView& indicator() const { return *indicator_; }

    void layoutSubviews() override;

  private:
    void updateContent();

    Mode mode_ = Mode::Indeterminate;
    AnimationType animationType_ = AnimationType::Fade;
    std::string labelText_;
    std::shared_ptr<View> customView_;
    bool removeOnHide_ = false;
    std::shared_ptr<View> bezel_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<ActivityIndicatorView> indicator_;
    std::vector<core::RunLoop::TaskId> pendingHides_;
};

}  // namespace ui
