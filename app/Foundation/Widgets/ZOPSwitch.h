#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/SlidingSegmentedSwitch.h"
#include "platform/ui/lists/ScrollView.h"

// A strip of text segments in the house colours with a red slider under the selected one. Up to four segments
// share the strip's width; with more the strip scrolls and three and a half segments show at a time. The
// owner listens through the switch's pressed handler and keeps the selected segment in view with unitWidth().
class ZOPSwitch : public ui::ScrollView {
  public:
    // Segments that share the width; more scroll.
    static constexpr std::size_t kMaxFittingSegments = 4;
    // How many segments a scrolling strip shows at a time.
    static constexpr double kVisibleSegments = 3.5;
    // The slider's width, before rounding.
    static constexpr double kSliderWidth = 76.0;
    static constexpr double kFontSize = 13.0;

    // An empty list makes one empty segment.
    ZOPSwitch(const ui::Rect& frame, std::vector<std::string> stringsArray);

    ui::SlidingSegmentedSwitch& switcher() const { return *switcher_; }
    const std::shared_ptr<ui::SlidingSegmentedSwitch>& switcherPointer() const { return switcher_; }
    // The width of one segment, rounded up to a whole point.
    double unitWidth() const { return unitWidth_; }

  private:
    std::shared_ptr<ui::SlidingSegmentedSwitch> switcher_;
    double unitWidth_ = 0;
};
