/*
 * Shows every title twice: one row lies on the switch itself, and a second row in another colour
 * lies inside a slider that clips it, so a title changes colour exactly where the slider's edge
 * crosses it. A tap becomes an index, which is stored before placeSlider moves the slider; the
 * pressed handler comes last. Layout and selection both end in placeSlider, which works from
 * selectedIndex_ and the current bounds. The two label lists run in step with strings_, one entry
 * per segment.
 */
#include "platform/ui/controls/SlidingSegmentedSwitch.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Label.h"

namespace ui {

namespace {

std::shared_ptr<Label> makeTitle(const std::string& text) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    label->setOpaque(false);
    label->setUserInteractionEnabled(false);
    return label;
}

}  // namespace

SlidingSegmentedSwitch::SlidingSegmentedSwitch(std::vector<std::string> strings)
    : strings_(std::move(strings)) {
    slider_ = std::make_shared<View>();
    slider_->setClipsToBounds(true);
    // The slider and the titles take no touches, which leaves the tap to the switch's own
    // recognizer.
    slider_->setUserInteractionEnabled(false);
    insideRow_ = std::make_shared<View>();
    insideRow_->setBackgroundColor(Color::clear());
    insideRow_->setOpaque(false);
    for (const std::string& text : strings_) {
        outsideLabels_.push_back(makeTitle(text));
        addSubview(outsideLabels_.back());
        insideLabels_.push_back(makeTitle(text));
        insideRow_->addSubview(insideLabels_.back());
    }
    slider_->addSubview(insideRow_);
    // Added after the outside titles so that it lies over them.
    addSubview(slider_);
    setSliderColor(sliderColor_);
    styleLabels();
    tap_ = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer& r) { tapped(r); });
    addGestureRecognizer(tap_);
}

std::shared_ptr<SlidingSegmentedSwitch> SlidingSegmentedSwitch::switchWithStringsArray(
    std::vector<std::string> strings) {
    return std::make_shared<SlidingSegmentedSwitch>(std::move(strings));
}

SlidingSegmentedSwitch::~SlidingSegmentedSwitch() = default;

void SlidingSegmentedSwitch::setSliderColor(const Color& color) {
    sliderColor_ = color;
    slider_->setBackgroundColor(color);
}

void SlidingSegmentedSwitch::setLabelTextColorInsideSlider(const Color& color) {
    insideColor_ = color;
    styleLabels();
}

void SlidingSegmentedSwitch::setLabelTextColorOutsideSlider(const Color& color) {
    outsideColor_ = color;
    styleLabels();
}

void SlidingSegmentedSwitch::setFont(const Font& font) {
    font_ = font;
    styleLabels();
}

void SlidingSegmentedSwitch::setSliderOffset(double inset) {
    sliderOffset_ = inset;
    setNeedsLayout();
}

void SlidingSegmentedSwitch::styleLabels() {
    for (const auto& label : outsideLabels_) {
        label->setFont(font_);
        label->setTextColor(outsideColor_);
    }
    for (const auto& label : insideLabels_) {
        label->setFont(font_);
        label->setTextColor(insideColor_);
    }
}

double SlidingSegmentedSwitch::segmentWidth() const {
    return strings_.empty() ? 0.0 : bounds().width() / static_cast<double>(strings_.size());
}

// With bounds of 300 by 40, three segments and an offset of 2, index 1 gives x = 102, y = 4, width
// 96 and height 32. An offset over half the segment gives width 0, not a negative one.
Rect SlidingSegmentedSwitch::sliderFrameForIndex(std::size_t index) const {
    const double width = segmentWidth();
    return {width * static_cast<double>(index) + sliderOffset_, kSliderVerticalInset,
            std::max(0.0, width - 2 * sliderOffset_),
            std::max(0.0, bounds().height() - 2 * kSliderVerticalInset)};
}

std::size_t SlidingSegmentedSwitch::indexAtPoint(Point point) const {
    const double width = segmentWidth();
    if (strings_.empty() || width <= 0) return 0;
    const double index = std::floor(point.x / width);
    // Clamped while still a double, since a negative value has no valid conversion to size_t: with
    // three segments 100 wide, x = -5 gives -1 and then 0, and x = 300 gives 3 and then 2.
    return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(strings_.size() - 1)));
}

std::optional<std::size_t> SlidingSegmentedSwitch::segmentOf(const View& view) const {
    for (std::size_t i = 0; i < outsideLabels_.size(); ++i) {
        if (outsideLabels_[i].get() == &view) return i;
    }
    return std::nullopt;
}

void SlidingSegmentedSwitch::placeSlider() {
    const Rect frame = sliderFrameForIndex(selectedIndex_);
    slider_->setFrame(frame);
    slider_->layer().setCornerRadius(frame.height() / 2);
    // The row inside stays where the row outside is, whatever the slider's place.
    insideRow_->setFrame(Rect(-frame.x(), -frame.y(), bounds().width(), bounds().height()));
}

void SlidingSegmentedSwitch::layoutSubviews() {
    View::layoutSubviews();
    const double width = segmentWidth();
    const double height = bounds().height();
    for (std::size_t i = 0; i < strings_.size(); ++i) {
        const Rect cell(width * static_cast<double>(i), 0, width, height);
        outsideLabels_[i]->setFrame(cell);
        insideLabels_[i]->setFrame(cell);
    }
    // A layout inside a caller's animation would otherwise make the slider glide to its new place.
    ViewAnimation::performWithoutAnimation([this] { placeSlider(); });
}

void SlidingSegmentedSwitch::forceSelectedIndex(std::size_t index, bool animated) {
    if (index >= strings_.size()) return;
    // Stored before anything moves, so a layout during the slide aims at the same segment.
    selectedIndex_ = index;
    if (animated) {
        // A new choice during a slide starts from where the slider is now. Both frames change in
        // the one block, so the inner row's shift cancels the slider's on the way too.
        ViewAnimation::animate(kSlideDuration, 0, AnimationBeginFromCurrentState, [this] { placeSlider(); });
    } else {
        ViewAnimation::performWithoutAnimation([this] { placeSlider(); });
    }
}

void SlidingSegmentedSwitch::tapped(GestureRecognizer& recognizer) {
    if (recognizer.state() != GestureState::Ended || strings_.empty()) return;
    const std::size_t index = indexAtPoint(recognizer.locationInView(this));
    // Selects first, so the handler already reads the new selectedIndex(). Tapping the selected
    // segment calls it as well.
    forceSelectedIndex(index, true);
    if (pressedHandler_) pressedHandler_(index);
}

}  // namespace ui
