/*
 * Builds the pieces with fixed frames, computed once from the screen's width or from the parent's
 * bounds. A row gets its title from label() and its bottom line from addHairline(). The row, arrow
 * and hairline functions add what they make to the view they are given, while label() leaves the
 * placing to its caller.
 */
#include "app/Account/ZOPExpressForm.h"

#include "app/Account/ZOPExpressTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Screen.h"

namespace ZOPExpressForm {

namespace {
constexpr double kArrowInset = 10.0;
}  // namespace

std::shared_ptr<ui::View> addRow(ui::View& view, double top, const std::string& title, double titleWidth) {
    const double width = ui::Screen::bounds().width();
    auto row = std::make_shared<ui::View>(ui::Rect(0, top, width, kRowHeight));
    row->setBackgroundColor(ui::Color::white());
    row->addSubview(label(ui::Rect(kInset, 0, titleWidth, kRowHeight), title));
    // Sits one hairline's thickness above the row's end, so the line lies inside the row's frame.
    addHairline(*row, kRowHeight - theme::kHairline, kInset);
    view.addSubview(row);
    return row;
}

std::shared_ptr<ui::ImageView> addArrow(ui::View& row) {
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named(ZOPExpressTexts::kArrowImage));
    // The size is read from the new view's own frame, before setFrame replaces it. In a row 375
    // wide and 45 high, an arrow of 8 by 14 lands at x 357 and y 15.5.
    const ui::Size size = arrow->frame().size;
    arrow->setFrame(ui::Rect(row.bounds().width() - kArrowInset - size.width,
                             (row.bounds().height() - size.height) / 2, size.width, size.height));
    row.addSubview(arrow);
    return arrow;
}

std::shared_ptr<ui::Label> label(const ui::Rect& frame, const std::string& text) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setFont(theme::font(14));
    made->setTextColor(theme::darkText());
    made->setText(text);
    return made;
}

void addHairline(ui::View& view, double y, double left) {
    auto line = std::make_shared<ui::View>(ui::Rect(left, y, view.bounds().width() - left, theme::kHairline));
    line->setBackgroundColor(theme::hairline());
    view.addSubview(line);
}

}  // namespace ZOPExpressForm
