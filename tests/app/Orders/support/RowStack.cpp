/*
 * Lays table rows out by hand, without a table, and writes them as one picture.
 */
#include "tests/app/Orders/support/RowStack.h"

#include "app/Foundation/ZOPTheme.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/Screen.h"

namespace ordertest {

void RowStack::place(const std::shared_ptr<ui::TableViewCell>& cell, double height) {
    const double width = ui::Screen::bounds().width();
    cell->setFrame(ui::Rect(0, y_, width, height));
    cell->contentView().setFrame(ui::Rect(0, 0, width, height));
    cells_.push_back(cell);
    // With a top of 10 and a gap of 8, a 100-point row sits at 10 and the next at 118.
    y_ += height + gap_;
}

bool RowStack::write(const std::string& name) const {
    auto panel = std::make_shared<ui::View>(ui::Rect(0, 0, ui::Screen::bounds().width(), y_ + bottom_));
    panel->setBackgroundColor(theme::background());
    for (const auto& cell : cells_) panel->addSubview(cell);
    // Layout must run before the shot so that the rows' subviews have their frames.
    panel->layoutIfNeeded();
    return host::Screenshot::writeShot(*panel, name);
}

}  // namespace ordertest
