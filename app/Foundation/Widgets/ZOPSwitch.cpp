/*
 * Builds the segmented switch inside a scroll view and sizes it by the number of segments, either
 * to fit the strip or to run past its edge.
 */
#include "app/Foundation/Widgets/ZOPSwitch.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"

ZOPSwitch::ZOPSwitch(const ui::Rect& frame, std::vector<std::string> stringsArray) : ui::ScrollView(frame) {
    // Keeps the count at 1 or more, as it divides the width below.
    if (stringsArray.empty()) stringsArray.emplace_back();
    const double count = static_cast<double>(stringsArray.size());
    switcher_ = ui::SlidingSegmentedSwitch::switchWithStringsArray(stringsArray);
    switcher_->setBackgroundColor(theme::switchBackground());
    switcher_->setSliderColor(theme::red());
    switcher_->setLabelTextColorInsideSlider(ui::Color::white());
    switcher_->setLabelTextColorOutsideSlider(ui::Color::white());
    switcher_->setFont(theme::font(kFontSize));
    setScrollsToTop(false);
    setBounces(false);
    setShowsHorizontalScrollIndicator(false);
    setDirectionalLockEnabled(true);
    addSubview(switcher_);

    const double width = frame.width();
    if (stringsArray.size() <= kMaxFittingSegments) {
        switcher_->setFrame(bounds());
        // At 375 points, three segments are 125 wide each and the slider's offset is 24.5, rounded
        // up to 25.
        unitWidth_ = ceilToPoint(width / count);
        switcher_->setSliderOffset(ceilToPoint((width / count - kSliderWidth) / 2));
    } else {
        // At 375 points, five segments take 535.7, rounded up to 536, with a unit width of 108.
        switcher_->setFrame(ui::Rect(0, 0, ceilToPoint(width / kVisibleSegments * count), frame.height()));
        unitWidth_ = ceilToPoint(width / kVisibleSegments);
        switcher_->setSliderOffset(ceilToPoint((width / kVisibleSegments - kSliderWidth) / 2));
    }
    // Taken from the switch's final size, so it must follow both branches; a fitting strip has
    // nothing to scroll.
    setContentSize(switcher_->bounds().size);
}
