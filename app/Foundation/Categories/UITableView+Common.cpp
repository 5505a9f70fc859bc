#include "app/Foundation/Categories/UITableView+Common.h"

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/drawing/BezierPath.h"
#include "platform/ui/drawing/ShapeLayer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/View.h"

namespace {

enum class RowPosition { Only, First, Middle, Last };

RowPosition positionOf(ui::TableView& table, const ui::IndexPath& indexPath) {
    const bool first = indexPath.row == 0;
    const bool last = indexPath.row + 1 >= table.numberOfRows(indexPath.section);
    if (first && last) return RowPosition::Only;
    if (first) return RowPosition::First;
    return last ? RowPosition::Last : RowPosition::Middle;
}

// The cell's own colour, else its background view's, else a translucent white.
ui::Color fillColorFor(const ui::TableViewCell& cell, const ui::Color& cellColor) {
    if (!cellColor.isClear()) return cellColor;
    if (const auto& background = cell.backgroundView();
        background && !background->backgroundColor().isClear()) {
        return background->backgroundColor();
    }
    return theme::listHeaderVeil();
}

std::shared_ptr<ui::ShapeLayer> makeShape(const ui::Rect& bounds, ui::BezierPath path,
                                          const ui::Color& fill) {
    auto shape = std::make_shared<ui::ShapeLayer>();
    shape->setFrame(bounds);
    shape->setPath(std::move(path));
    shape->setFillColor(fill);
    return shape;
}

void installBackground(ui::TableViewCell& cell, const std::shared_ptr<ui::ShapeLayer>& shape) {
    auto background = std::make_shared<ui::View>(cell.bounds());
    background->setBackgroundColor(ui::Color::clear());
    background->layer().insertSublayer(shape, 0);
    cell.setBackgroundView(background);
}

}  // namespace

void addRadiusforCell(ui::TableView& table, ui::TableViewCell& cell, const ui::IndexPath& indexPath) {
    const ui::Color cellColor = cell.backgroundColor();
    cell.setBackgroundColor(ui::Color::clear());
    const ui::Rect bounds = cell.bounds();
    const ui::Size radii(kTableSectionCornerRadius, kTableSectionCornerRadius);
    const RowPosition position = positionOf(table, indexPath);
    ui::BezierPath path;
    switch (position) {
        case RowPosition::Only:
            path = ui::BezierPath::roundedRect(bounds, ui::BezierPath::AllCorners, radii);
            break;
        case RowPosition::First:
            path = ui::BezierPath::roundedRect(bounds, ui::BezierPath::TopLeft | ui::BezierPath::TopRight,
                                               radii);
            break;
        case RowPosition::Last:
            path = ui::BezierPath::roundedRect(
                bounds, ui::BezierPath::BottomLeft | ui::BezierPath::BottomRight, radii);
            break;
        case RowPosition::Middle:
            path = ui::BezierPath::rect(bounds);
            break;
    }
    auto shape = makeShape(bounds, std::move(path), fillColorFor(cell, cellColor));
    if (position == RowPosition::First || position == RowPosition::Middle) {
        layer(table, *shape, false, false, table.separatorColor(), bounds, 2);
    }
    installBackground(cell, shape);
}

void addLineforPlainCell(ui::TableView& table, ui::TableViewCell& cell, const ui::IndexPath& indexPath,
                         double leftSpace, bool hasSectionLine) {
    const ui::Rect bounds = cell.bounds();
    auto shape = makeShape(bounds, ui::BezierPath::rect(bounds), fillColorFor(cell, cell.backgroundColor()));
    const ui::Color full = table.separatorColor();
    const ui::Color inner = tableInnerLineColor();
    switch (positionOf(table, indexPath)) {
        case RowPosition::Only:
            if (hasSectionLine) {
                layer(table, *shape, true, true, full, bounds, leftSpace);
                layer(table, *shape, false, true, full, bounds, leftSpace);
            }
            break;
        case RowPosition::First:
            if (hasSectionLine) layer(table, *shape, true, true, full, bounds, leftSpace);
            layer(table, *shape, false, false, inner, bounds, leftSpace);
            break;
        case RowPosition::Middle:
            layer(table, *shape, false, false, inner, bounds, leftSpace);
            break;
        case RowPosition::Last:
            if (hasSectionLine) layer(table, *shape, false, true, full, bounds, leftSpace);
            break;
    }
    installBackground(cell, shape);
}

void addLineforPlainCell(ui::TableView& table, ui::TableViewCell& cell, const ui::IndexPath& indexPath,
                         double leftSpace) {
    addLineforPlainCell(table, cell, indexPath, leftSpace, true);
}

std::shared_ptr<ui::Layer> layer(ui::TableView&, ui::Layer& layer, bool up, bool isLong,
                                 const ui::Color& color, const ui::Rect& bounds, double leftSpace) {
    const double lineHeight = 1.0 / ui::Screen::scale();
    const double inset = isLong ? 0.0 : leftSpace;
    auto line = std::make_shared<ui::Layer>();
    line->setFrame(ui::Rect(bounds.minX() + inset, up ? 0.0 : bounds.height() - lineHeight,
                            bounds.width() - inset, lineHeight));
    line->setBackgroundColor(color);
    layer.addSublayer(line);
    return line;
}

std::shared_ptr<UITapImageView> getHeaderViewWithStr(ui::TableView&, const std::string& title,
                                                     const ui::Color& color,
                                                     UITapImageView::TapAction block) {
    const double screenWidth = ui::Screen::bounds().width();
    auto header = std::make_shared<UITapImageView>(ui::Rect(0, 0, screenWidth, kTableHeaderHeight));
    header->setImage(createImageWithColor(color));
    constexpr double kTitleHeight = 20.0;
    auto label = std::make_shared<ui::Label>(
        ui::Rect(10, (kTableHeaderHeight - kTitleHeight) / 2, screenWidth - 20, kTitleHeight));
    label->setBackgroundColor(ui::Color::clear());
    label->setTextColor(tableHeaderTitleColor());
    label->setFont(theme::font(12));
    label->setText(title);
    header->addSubview(label);
    header->addTapBlock(std::move(block));
    return header;
}

std::shared_ptr<UITapImageView> getHeaderViewWithStr(ui::TableView& table, const std::string& title,
                                                     UITapImageView::TapAction block) {
    return getHeaderViewWithStr(table, title, tableHeaderDefaultColor(), std::move(block));
}
