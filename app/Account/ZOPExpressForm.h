#pragma once

#include <memory>
#include <string>

#include "platform/ui/geometry/Rect.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// The pieces the delivery-address forms are built of: white rows as wide as the screen with a title at the
// left and a hairline along the bottom, the arrow at a row's right and the body-coloured labels.
namespace ZOPExpressForm {

constexpr double kRowHeight = 45.0;
constexpr double kInset = 10.0;
constexpr double kTitleWidth = 70.0;
// How high what stands on a row may be, so it keeps clear of the row's hairline.
constexpr double kContentHeight = kRowHeight - 1.0;

// A white row at `top`, screen-wide and 45 high, with `title` at x 10 (70 wide unless given, system 14) and a
// hairline from x 10 along its bottom; added to the view.
std::shared_ptr<ui::View> addRow(ui::View& view, double top, const std::string& title,
                                 double titleWidth = kTitleWidth);
// The arrow "icon_right_more" 10 points from the row's right edge, centred; added to the row.
std::shared_ptr<ui::ImageView> addArrow(ui::View& row);
// A body-coloured label in the 14-point system font.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, const std::string& text = {});
// A hairline across the view at `y` from x `left`.
void addHairline(ui::View& view, double y, double left);

}  // namespace ZOPExpressForm
