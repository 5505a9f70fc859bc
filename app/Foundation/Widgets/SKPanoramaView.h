#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// Shows a picture wider than the view, scaled to the view's height, and pans it slowly from its right end to
// its left end and back for as long as it runs. The picture sits in a scroll view that takes no touches.
//
// Running is one back-and-forth view animation of the scroll view's offset from the picture's right end,
// repeated until stopAnimating (the picture then stays where it is on screen) or until the view leaves its
// superview; starting again first stops the running animation.
class SKPanoramaView : public ui::View {
  public:
    // Seconds of one pass in one direction when none is set.
    static constexpr double kDefaultAnimationDuration = 10.0;
    // The view is hidden this long when the panning starts.
    static constexpr double kRevealDelay = 0.1;
    // How far before the current offset the target lies, in units of the motion rate.
    static constexpr double kTargetStep = 0.3;
    // The motion rate: the picture's width over the view's width, times this.
    static constexpr double kMotionRateFactor = 4.0;

    explicit SKPanoramaView(const ui::Rect& frame);
    SKPanoramaView(const ui::Rect& frame, const ui::Image& image);
    ~SKPanoramaView() override;

    const ui::Image& image() const { return image_; }
    // Scales the picture to the view's height and shows its right end.
    void setImage(const ui::Image& image);
    // Loads the picture through the remote-image loader (retrying a URL that failed before); the placeholder
    // shows meanwhile and, when no picture comes, is set as the image.
    void setImageWithURL(const std::string& url, const ui::Image& placeholder);

    // One pass in one direction, in seconds; 0 means kDefaultAnimationDuration when the panning starts.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    // (0, 0, width, height) of the frame given at creation.
    const ui::Rect& viewFrame() const { return viewFrame_; }
    ui::ScrollView& scrollView() const { return *scrollView_; }
    ui::ImageView& imageView() const { return *imageView_; }
    double motionRate() const { return motionRate_; }
    // The bounds of the target offset.
    std::int64_t minimumXOffset() const { return minimumXOffset_; }
    void setMinimumXOffset(std::int64_t offset) { minimumXOffset_ = offset; }
    std::int64_t maximumXOffset() const { return maximumXOffset_; }
    void setMaximumXOffset(std::int64_t offset) { maximumXOffset_ = offset; }

    bool isAnimating() const { return animating_; }
    void startAnimating();
    void stopAnimating();
    // The offset of the picture's right end, set with the picture; each run starts there.
    double startXOffset() const { return startXOffset_; }
    // The offset the panning heads for from the current one, within the bounds.
    double targetXOffset() const;

    void willMoveToSuperview(ui::View* newSuperview) override;

  private:
    static constexpr const char* kPanningKey = "bounds";

    ui::Rect viewFrame_;
    ui::Image image_;
    double animationDuration_ = 0;
    double motionRate_ = 0;
    double startXOffset_ = 0;
    std::int64_t minimumXOffset_ = 0;
    std::int64_t maximumXOffset_ = 0;
    bool animating_ = false;
    core::RunLoop::TaskId revealTask_ = 0;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::ImageView> imageView_;
};
