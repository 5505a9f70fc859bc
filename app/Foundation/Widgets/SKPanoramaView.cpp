/*
 * Pans a picture sideways by animating the offset of an inner scroll view. setImage derives the
 * start offset and motion rate that startAnimating later turns into a start and a target, so a
 * picture set during a run does not change that run's target. The animating_ flag pairs each start
 * with one stop, and a delayed task ends the hidden moment at the start of a run.
 */
#include "app/Foundation/Widgets/SKPanoramaView.h"

#include <optional>

#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/net/WebImage.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/drawing/Layer.h"

SKPanoramaView::SKPanoramaView(const ui::Rect& frame)
    : ui::View(frame), viewFrame_(0, 0, frame.size.width, frame.size.height) {
    scrollView_ = std::make_shared<ui::ScrollView>(viewFrame_);
    scrollView_->setUserInteractionEnabled(false);
    scrollView_->setBounces(false);
    scrollView_->setContentSize({0, 0});
    addSubview(scrollView_);
    imageView_ = std::make_shared<ui::ImageView>(viewFrame_);
    imageView_->setBackgroundColor(ui::Color::black());
    scrollView_->addSubview(imageView_);
}

SKPanoramaView::SKPanoramaView(const ui::Rect& frame, const ui::Image& image) : SKPanoramaView(frame) {
    setImage(image);
}

SKPanoramaView::~SKPanoramaView() {
    // The pending reveal refers to this view, so it must not outlive it.
    if (revealTask_ != 0) core::MainQueue::cancel(revealTask_);
}

void SKPanoramaView::setImage(const ui::Image& image) {
    image_ = image;
    const ui::Size size = image.size();
    // A 2000 by 500 picture in a 320 by 250 view gets scale 0.5, content 1000 wide, start offset
    // 680 and motion rate 25. A picture of zero height gets scale 0 instead of a division by zero.
    const double scale = size.height > 0 ? viewFrame_.size.height / size.height : 0;
    imageView_->setFrame(ui::Rect(0, 0, size.width * scale, viewFrame_.size.height));
    const double contentWidth = imageView_->frame().size.width;
    scrollView_->setContentSize({contentWidth, scrollView_->frame().size.height});
    // No picture, no end to start from.
    startXOffset_ = image.isEmpty() ? 0 : contentWidth - scrollView_->frame().size.width;
    scrollView_->setContentOffset(ui::Point(startXOffset_, 0));
    motionRate_ = viewFrame_.size.width > 0 ? size.width / viewFrame_.size.width * kMotionRateFactor : 0;
    imageView_->setBackgroundColor(ui::Color::black());
    imageView_->setImage(image);
}

void SKPanoramaView::setImageWithURL(const std::string& url, const ui::Image& placeholder) {
    // The load can finish after the view is gone, so the callback holds it weakly.
    std::weak_ptr<View> weakSelf = weak_from_this();
    net::WebImage::setImage(
        imageView_, url, placeholder, true,
        [weakSelf, placeholder](const ui::Image& image, const std::optional<net::HttpError>&) {
            auto self = std::static_pointer_cast<SKPanoramaView>(weakSelf.lock());
            if (self) self->setImage(image.isEmpty() ? placeholder : image);
        });
}

double SKPanoramaView::targetXOffset() const {
    // With offset 680 and rate 25 the step is 7.5, giving 672.5. Both bounds start as 0, so unless
    // they are changed the target becomes 0, the picture's left end.
    double target = scrollView_->contentOffset().x - kTargetStep * motionRate_;
    if (target > static_cast<double>(maximumXOffset_)) {
        target = static_cast<double>(maximumXOffset_);
    } else if (target < static_cast<double>(minimumXOffset_)) {
        target = static_cast<double>(minimumXOffset_);
    }
    return target;
}

void SKPanoramaView::startAnimating() {
    stopAnimating();
    setAlpha(0);
    // A reveal left from an earlier start would cut the new hidden moment short.
    if (revealTask_ != 0) core::MainQueue::cancel(revealTask_);
    revealTask_ = core::MainQueue::after(kRevealDelay, core::guard(weak_from_this(), [this] {
                                             revealTask_ = 0;
                                             setAlpha(1);
                                         }));
    if (animationDuration_ == 0) animationDuration_ = kDefaultAnimationDuration;

    // Each run pans from the picture's right end to the target and back.
    animating_ = true;
    // Must precede targetXOffset, which measures from the current offset.
    scrollView_->setContentOffset(ui::Point(startXOffset_, 0), false);
    const double target = targetXOffset();
    ui::ViewAnimation::animate(
        animationDuration_, 0, ui::AnimationRepeat | ui::AnimationAutoreverse,
        [this, target] { scrollView_->setContentOffset(ui::Point(target, 0), false); });
}

void SKPanoramaView::stopAnimating() {
    // Without a run the offset stays untouched, which lets startAnimating call this
    // unconditionally.
    if (!animating_) return;
    animating_ = false;
    // The picture stays where it is on screen.
    const ui::Point shown = scrollView_->layer().presentation().bounds.origin;
    scrollView_->layer().removeAnimation(kPanningKey);
    scrollView_->setContentOffset(shown, false);
}

void SKPanoramaView::willMoveToSuperview(ui::View* newSuperview) {
    ui::View::willMoveToSuperview(newSuperview);
    if (!newSuperview) stopAnimating();
}
