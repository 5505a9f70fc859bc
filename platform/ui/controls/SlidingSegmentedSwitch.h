#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/View.h"

namespace ui {

class GestureRecognizer;
class Label;

// A row of equal text segments over a coloured background with a rounded slider under the selected one. The
// slider covers its segment less a horizontal inset on each side and a fixed vertical inset; titles read in
// one colour beside the slider and in another over it. A tap on a segment slides the slider there and tells
// the pressed handler; code may select a segment without telling it.
class SlidingSegmentedSwitch : public View {
  public:
    using PressedHandler = std::function<void(std::size_t index)>;

    static constexpr double kSliderVerticalInset = 4.0;
    static constexpr double kSlideDuration = 0.25;

    // One segment per string, in order; the first is selected.
    explicit SlidingSegmentedSwitch(std::vector<std::string> strings);
    static std::shared_ptr<SlidingSegmentedSwitch> switchWithStringsArray(std::vector<std::string> strings);
    ~SlidingSegmentedSwitch() override;

    const std::vector<std::string>& strings() const { return strings_; }
    std::size_t selectedIndex() const { return selectedIndex_; }

    Color sliderColor() const { return sliderColor_; }
    void setSliderColor(const Color& color);
    Color labelTextColorInsideSlider() const { return insideColor_; }
    void setLabelTextColorInsideSlider(const Color& color);
    Color labelTextColorOutsideSlider() const { return outsideColor_; }
    void setLabelTextColorOutsideSlider(const Color& color);
    Font font() const { return font_; }
    void setFont(const Font& font);
    // How much narrower than its segment the slider is on each side.
    double sliderOffset() const { return sliderOffset_; }
    void setSliderOffset(double inset);

    void setPressedHandler(PressedHandler handler) { pressedHandler_ = std::move(handler); }
    // Selects a segment from code (an index past the last is ignored); the pressed handler is not told.
    void forceSelectedIndex(std::size_t index, bool animated);

    // The width of one segment and the slider's frame for a segment, in the switch's coordinates.
    double segmentWidth() const;
    Rect sliderFrameForIndex(std::size_t index) const;
    View& slider() const { return *slider_; }
    // The segment under a point of the switch, clamped to the row.
    std::size_t indexAtPoint(Point point) const;
    // Which segment `view` is the title of (the title beside the slider, the one a finger and the keyboard
    // press); none for any other view.
    std::optional<std::size_t> segmentOf(const View& view) const;

    void layoutSubviews() override;

  private:
    void placeSlider();
    void styleLabels();
    void tapped(GestureRecognizer& recognizer);

    std::vector<std::string> strings_;
    std::size_t selectedIndex_ = 0;
    Color sliderColor_ = Color::white();
    Color insideColor_ = Color::black();
    Color outsideColor_ = Color::white();
    Font font_ = Font::system(13);
    double sliderOffset_ = 0.0;
    PressedHandler pressedHandler_;
    std::vector<std::shared_ptr<Label>> outsideLabels_;
    std::shared_ptr<View> slider_;
    // Inside the slider, which clips it: the same titles, kept in line with the ones outside as the slider
    // moves.
    std::shared_ptr<View> insideRow_;
    std::vector<std::shared_ptr<Label>> insideLabels_;
    std::shared_ptr<GestureRecognizer> tap_;
};

}  // namespace ui
