#pragma once

// Decoration of table rows: backgrounds that round the outer corners of a section's cells, as in a grouped
// list; backgrounds that draw a plain list's separator lines themselves (a short inner line between rows and,
// when asked, full-width lines at the top and bottom of a section); and a tappable section header with a
// title. Each decoration replaces the cell's background view, so decorating a reused cell again replaces the
// old one.

#include <memory>
#include <string>

#include "app/Foundation/Widgets/UITapImageView.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/geometry/Rect.h"
#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"

// Radius of the rounded corners of a section.
inline constexpr double kTableSectionCornerRadius = 5.0;
// Inner lines of a plain list.
inline ui::Color tableInnerLineColor() {
    return theme::listInnerLine();
}
// Section headers: height, title colour and default background.
inline constexpr double kTableHeaderHeight = 48.0;
inline ui::Color tableHeaderTitleColor() {
    return theme::listHeaderTitle();
}
inline ui::Color tableHeaderDefaultColor() {
    return theme::listHeaderBackground();
}

// The cell's background becomes its section's part of a rounded group: the only row rounds every corner, the
// first of several its top corners, the last its bottom corners; rows with a row below them get a line along
// the bottom in the table's separator colour. The fill is the cell's background colour, which becomes clear.
void addRadiusforCell(ui::TableView& table, ui::TableViewCell& cell, const ui::IndexPath& indexPath);

// The cell's background draws a plain list's lines: an inner line (inset by `leftSpace`) under every row that
// has a row below it and, with section lines, a full line at the top of the first row and the bottom of the
// last.
void addLineforPlainCell(ui::TableView& table, ui::TableViewCell& cell, const ui::IndexPath& indexPath,
                         double leftSpace, bool hasSectionLine);
// The same with section lines.
void addLineforPlainCell(ui::TableView& table, ui::TableViewCell& cell, const ui::IndexPath& indexPath,
                         double leftSpace);

// Adds one line of one physical pixel to `layer`, at the top of `bounds` (up) or at its bottom, across its
// whole width (isLong) or from `leftSpace` on; returns it.
std::shared_ptr<ui::Layer> layer(ui::TableView& table, ui::Layer& layer, bool up, bool isLong,
                                 const ui::Color& color, const ui::Rect& bounds, double leftSpace);

// A new section header, as wide as the screen and 48 points high, in `color`, with the title in small grey
// text; a tap on it runs `block` with the header.
std::shared_ptr<UITapImageView> getHeaderViewWithStr(ui::TableView& table, const std::string& title,
                                                     const ui::Color& color, UITapImageView::TapAction block);
// The same in the default grey.
std::shared_ptr<UITapImageView> getHeaderViewWithStr(ui::TableView& table, const std::string& title,
                                                     UITapImageView::TapAction block);
