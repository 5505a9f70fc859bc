/*
 * Runs a bar of columns whose drop-down lists are laid beside it in the same superview.
 * setDataSource() builds the columns; menuTapped() then picks one, reloads both tables and starts
 * animateChain(), which turns the triangle, recolours the title, dims the screen and unrolls the
 * lists. The tables call back here for rows and choices, and the answers depend on
 * currentSelectedMenudIndex_ and selectedRows_, so both must be set before a reload. A choice may
 * set the title, close the lists and reach the delegate. Closing animations compare openings_
 * before they remove views.
 */
#include "app/Foundation/Widgets/DOPDropDownMenu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Widgets/DOPBackgroundCellView.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/animation/KeyframeAnimation.h"
#include "platform/ui/animation/MediaTimingFunction.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/drawing/BezierPath.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

namespace {

// A part of the open menu laid beside the bar (the dimmed screen, a list) that closes the menu on the escape
// gesture, as a tap on the dimmed screen does; the menu lets go of `close` as it goes.
template <typename Base>
class ClosesOnEscape : public Base {
  public:
    using Base::Base;
    // Empty until the menu sets it and again once the menu goes; the escape gesture then returns
    // false instead of calling it.
    std::function<bool()> close;
    bool accessibilityPerformEscape() override { return close && close(); }
};

ui::Color lineGrey() {
    return theme::menuLine();
}
ui::Color dimColor(double alpha) {
    return theme::dim(alpha);
}

// The object behind the returned pointer must stay a ClosesOnEscape<ui::TableView>: the menu's
// constructor and destructor cast down to that type without a check.
std::shared_ptr<ui::TableView> makeList(const ui::Rect& frame) {
    auto table = std::make_shared<ClosesOnEscape<ui::TableView>>(frame, ui::TableView::Style::Plain);
    table->setRowHeight(DOPDropDownMenu::kRowHeight);
    table->setSeparatorColor(lineGrey());
    table->setSeparatorInset(ui::EdgeInsets());
    table->setBounces(false);
    // Makes a fresh cell with the looks that are the same for each row. Whatever depends on the
    // row, and the font, is set in cellForRow(), because a cell is reused for other rows.
    table->registerCell(DOPDropDownMenu::kCellIdentifier, [](const std::string& identifier) {
        auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, identifier);
        auto selected = std::make_shared<DOPBackgroundCellView>();
        selected->setBackgroundColor(DOPDropDownMenu::itemListColor());
        cell->setSelectedBackgroundView(selected);
        cell->textLabel().setHighlightedTextColor(DOPDropDownMenu::indicatorOpenColor());
        cell->textLabel().setTextColor(theme::darkText());
        return cell;
    });
    return table;
}

}  // namespace

// The lists and the dimming view are made here but join no superview until the first opening. The
// bar itself has no columns before setDataSource().
DOPDropDownMenu::DOPDropDownMenu(ui::Point origin, double height)
    : ui::View(ui::Rect(origin.x, origin.y, ui::Screen::bounds().width(), height)),
      origin_(origin),
      textColor_(theme::darkText()),
      textSelectedColor_(indicatorOpenColor()),
      indicatorColor_(indicatorClosedColor()),
      separatorColor_(lineGrey()) {
    const double barWidth = frame().width();
    const double barBottom = frame().y() + height;
    // Both lists start with no height along the bar's bottom edge, each half the bar wide;
    // animateTableView() sets their frames anew at each opening.
    leftTableView_ = makeList(ui::Rect(origin.x, barBottom, barWidth / 2, 0));
    rightTableView_ = makeList(ui::Rect(origin.x + barWidth / 2, barBottom, barWidth / 2, 0));
    for (const auto& table : {leftTableView_, rightTableView_}) {
        table->setDataSource(this);
        table->setDelegate(this);
        static_cast<ClosesOnEscape<ui::TableView>&>(*table).close = [this] {
            return accessibilityPerformEscape();
        };
    }

    setBackgroundColor(ui::Color::white());
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer& tap) { menuTapped(tap.locationInView(this)); }));

    const ui::Rect screen = ui::Screen::bounds();
    // Starts at the bar's own origin, not below it, so it covers the bar's area too;
    // animateBackGroundView() therefore puts the bar back on top.
    backGroundView_ = std::make_shared<ClosesOnEscape<ui::View>>(
        ui::Rect(origin.x, origin.y, screen.width(), screen.height()));
    backGroundView_->setBackgroundColor(dimColor(0));
    backGroundView_->setOpaque(false);
    backGroundView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { backgroundTapped(); }));
    static_cast<ClosesOnEscape<ui::View>&>(*backGroundView_).close = [this] {
        return accessibilityPerformEscape();
    };

    // A half-point line along the bottom edge, hidden until a data source is set. In a bar 40
    // points high it runs from 39.5 to 40.
    bottomShadow_ = std::make_shared<ui::View>(ui::Rect(0, height - 0.5, screen.width(), 0.5));
    bottomShadow_->setBackgroundColor(lineGrey());
    bottomShadow_->setHidden(true);
    addSubview(bottomShadow_);
}

DOPDropDownMenu::~DOPDropDownMenu() {
    // The dimming view and the lists live beside the bar: take them down with it.
    static_cast<ClosesOnEscape<ui::View>&>(*backGroundView_).close = nullptr;
    backGroundView_->removeFromSuperview();
    for (const auto& table : {leftTableView_, rightTableView_}) {
        // The closure holds a bare `this`, and a running animation may share ownership of the
        // table and keep it past the menu, so the closure has to be emptied here.
        static_cast<ClosesOnEscape<ui::TableView>&>(*table).close = nullptr;
        table->removeFromSuperview();
    }
}

// Returns false when the menu is closed, so the gesture counts as unhandled.
bool DOPDropDownMenu::accessibilityPerformEscape() {
    if (!show_) return false;
    backgroundTapped();
    return true;
}

// MARK: - Building the bar

void DOPDropDownMenu::setDataSource(DOPDropDownMenuDataSource* dataSource) {
    if (dataSource == dataSource_) return;
    dataSource_ = dataSource;
    // Comes before the null check, so that setting a null source leaves an empty bar and not the
    // old columns.
    removeColumns();
    if (dataSource_ == nullptr) return;
    // A source without columns gets an empty bar rather than columns of infinite width.
    numOfMenu_ = std::max<std::int64_t>(dataSource_->numberOfColumnsInMenu(*this), 0);
    // One entry for each column, row 0 to begin with, so that an index passed by hasColumn() is
    // also in range here.
    selectedRows_.assign(static_cast<std::size_t>(numOfMenu_), 0);
    // An index kept from a source with more columns would run past the new vectors. With column 3
    // open last and two columns now, it goes back to -1.
    if (!hasColumn(currentSelectedMenudIndex_)) currentSelectedMenudIndex_ = -1;
    bottomShadow_->setHidden(false);
    for (std::int64_t column = 0; column < numOfMenu_; ++column) buildColumn(column);
}

// The layers and views leave the bar before the vectors are cleared, since the vectors are what
// finds them. With numOfMenu_ at 0, hasColumn() then refuses every index.
void DOPDropDownMenu::removeColumns() {
    for (const auto& title : titles_) title->removeFromSuperlayer();
    for (const auto& indicator : indicators_) indicator->removeFromSuperlayer();
    for (const auto& background : bgLayers_) background->removeFromSuperlayer();
    for (const auto& separator : separators_) separator->removeFromSuperlayer();
    for (const auto& columnView : columnViews_) columnView->removeFromSuperview();
    columnViews_.clear();
    titles_.clear();
    indicators_.clear();
    bgLayers_.clear();
    separators_.clear();
    selectedRows_.clear();
    numOfMenu_ = 0;
}

// Needs numOfMenu_ to be set already, as it divides by it, and has to be called in ascending
// column order: each push_back must land at the index of its column.
void DOPDropDownMenu::buildColumn(std::int64_t column) {
    const double barWidth = bounds().width();
    const double barHeight = bounds().height();
    const double columnWidth = barWidth / static_cast<double>(numOfMenu_);
    const double i = static_cast<double>(column);

    auto background = std::make_shared<ui::Layer>();
    // One point shorter than the bar and centred, so a bar 40 points high has it from 0.5 to 39.5
    // and leaves the bottom line at 39.5 uncovered.
    background->setBounds(ui::Rect(0, 0, columnWidth, barHeight - 1));
    background->setBackgroundColor(ui::Color::white());
    background->setPosition({columnWidth * (i + 0.5), barHeight / 2});
    layer().addSublayer(background);
    bgLayers_.push_back(background);

    auto columnView = std::make_shared<ui::View>(ui::Rect(columnWidth * i, 0, columnWidth, barHeight));
    columnView->setUserInteractionEnabled(false);
    ui::setAccessibilityTraits(*columnView, ui::AccessibilityTraitButton);
    addSubview(columnView);
    columnViews_.push_back(columnView);

    auto title = std::make_shared<ui::TextLayer>();
    title->setString(defaultTitle(column));
    title->setFont(theme::font(static_cast<double>(fontSize_)));
    title->setAlignmentMode(ui::TextAlignment::Center);
    title->setTruncationMode(ui::TextLayer::Truncation::End);
    title->setContentsScale(ui::Screen::scale());
    title->setForegroundColor(textColor_);
    // Has to follow the string, as the bounds are measured from it.
    resizeTitle(*title);
    // The middle of the column: in a bar 360 wide with three columns, column 1 gets 360 / 6 * 3 =
    // 180.
    title->setPosition({barWidth / (2.0 * static_cast<double>(numOfMenu_)) * (2 * i + 1), barHeight / 2});
    layer().addSublayer(title);
    titles_.push_back(title);
    ui::setAccessibilityLabel(*columnView, title->string());

    auto indicator = std::make_shared<ui::ShapeLayer>();
    // A triangle 8 wide and 5 high that points down, the closed state; opening turns it by half a
    // circle.
    ui::BezierPath triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({8, 0});
    triangle.lineTo({4, 5});
    triangle.close();
    indicator->setPath(triangle);
    indicator->setLineWidth(0.8);
    indicator->setLineCap(ui::LineCap::Butt);
    indicator->setLineJoin(ui::LineJoin::Miter);
    indicator->setFillColor(indicatorColor_);
    // Bounds that fit the stroked path put the triangle's middle at the layer's position, so that
    // it turns on the spot.
    indicator->setBounds(indicator->strokedPathBounds());
    // The triangle's middle lies 20 points in from the column's right edge: at 220 for column 1 of
    // three in a bar 360 wide.
    indicator->setPosition({columnWidth * (i + 1) - 20, barHeight / 2});
    layer().addSublayer(indicator);
    indicators_.push_back(indicator);

    // The last column gets no separator, so separators_ is one shorter than the other vectors and
    // must not be indexed by any column without a check.
    if (column + 1 < numOfMenu_) {
        auto separator = std::make_shared<ui::ShapeLayer>();
        ui::BezierPath line;
        line.moveTo({0, 0});
        line.lineTo({0, 20});
        separator->setPath(line);
        separator->setFillColor(ui::Color::clear());
        separator->setStrokeColor(separatorColor_);
        separator->setLineWidth(1);
        separator->setBounds(separator->strokedPathBounds());
        separator->setPosition({ceilToPoint(columnWidth * (i + 1) - 1), barHeight / 2});
        layer().addSublayer(separator);
        separators_.push_back(separator);
    }
}

// Takes the source's default row, and gives an empty title when the column lacks that row. When a
// row with items is no choice in itself, the default item's title is used instead: with 3 items,
// default item 1 gives that item's title, while 3 is out of range and falls back to the row's
// title.
std::string DOPDropDownMenu::defaultTitle(std::int64_t column) {
    const std::int64_t row = dataSource_->defaultIndexColumn(column);
    if (row < 0 || row >= dataSource_->numberOfRowsInColumn(*this, column)) return {};
    const std::int64_t items = itemCount(column, row);
    if (!isClickHaveItemValid_ && items > 0) {
        const std::int64_t item = dataSource_->defaultIndexRow(row);
        if (item >= 0 && item < items) {
            return dataSource_->titleForItemsInRowAtIndexPath(*this, DOPIndexPath(column, row, item));
        }
    }
    return dataSource_->titleForRowAtIndexPath(*this, DOPIndexPath(column, row));
}

void DOPDropDownMenu::resizeTitle(ui::TextLayer& title) const {
    const ui::Size size =
        theme::font(static_cast<double>(fontSize_)).boundingSize(title.string(), kTitleMeasureWidth);
    // In a bar 360 wide with three columns the limit is 120 - 25 = 95: a text 60 wide keeps its
    // width, one 130 wide is cut to 95 and ends truncated. The floor of 1 avoids a division by
    // zero in a bar without columns.
    const double limit =
        bounds().width() / static_cast<double>(std::max<std::int64_t>(numOfMenu_, 1)) - kTitleMargin;
    title.setBounds(ui::Rect(0, 0, size.width < limit ? size.width : limit, size.height));
}

// MARK: - Positions

bool DOPDropDownMenu::hasColumn(std::int64_t column) const {
    return column >= 0 && column < numOfMenu_;
}

std::int64_t DOPDropDownMenu::itemCount(std::int64_t column, std::int64_t row) {
    if (dataSource_ == nullptr || !hasColumn(column) || row < 0) return 0;
    if (row >= dataSource_->numberOfRowsInColumn(*this, column)) return 0;
    // The source takes the row before the column here, the reverse of this method's own order.
    return dataSource_->numberOfItemsInRow(*this, row, column);
}

// Checks the kept row against the source's present count, which may have shrunk since the choice:
// row 4 kept with 3 rows left gives no row, and so an empty right list.
std::optional<std::int64_t> DOPDropDownMenu::chosenRow(std::int64_t column) {
    if (dataSource_ == nullptr || !hasColumn(column)) return std::nullopt;
    const std::int64_t row = selectedRows_[static_cast<std::size_t>(column)];
    if (row < 0 || row >= dataSource_->numberOfRowsInColumn(*this, column)) return std::nullopt;
    return row;
}

std::int64_t DOPDropDownMenu::currentSelectedMenudRow(std::int64_t column) const {
    return hasColumn(column) ? selectedRows_[static_cast<std::size_t>(column)] : 0;
}

std::string DOPDropDownMenu::titleForRowAtIndexPath(const DOPIndexPath& indexPath) {
    return dataSource_ != nullptr ? dataSource_->titleForRowAtIndexPath(*this, indexPath) : std::string();
}

void DOPDropDownMenu::selectDefalutIndexPath() {
    if (dataSource_ == nullptr || delegate_ == nullptr || !hasColumn(0)) return;
    const std::int64_t row = dataSource_->defaultIndexColumn(0);
    // Follows the rule of defaultTitle(): the path goes down to an item just when the default row
    // has items and is not itself a choice.
    if (!isClickHaveItemValid_ && itemCount(0, row) > 0) {
        delegate_->didSelectRowAtIndexPath(*this, DOPIndexPath(0, row, dataSource_->defaultIndexRow(row)));
    } else if (dataSource_->numberOfRowsInColumn(*this, 0) > 0) {
        delegate_->didSelectRowAtIndexPath(*this, DOPIndexPath(0, row));
    }
}

// MARK: - Taps

void DOPDropDownMenu::menuTapped(ui::Point point) {
    // Also keeps the column width below from dividing by zero.
    if (dataSource_ == nullptr || numOfMenu_ < 1) return;
    leftTableView_->setSeparatorInset(ui::EdgeInsets());
    rightTableView_->setSeparatorInset(ui::EdgeInsets());
    const double columnWidth = bounds().width() / static_cast<double>(numOfMenu_);
    // With columns 120 wide, x = 250 gives column 2. A tap right on the edge at x = 360 would give
    // 3 and is held to the last column, 2; a negative x is held to 0.
    const auto tapped = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(point.x / columnWidth)),
                                                 0, numOfMenu_ - 1);
    // Moving straight from one open column to another runs no closing for the first, so the other
    // columns are put back to their closed look here.
    for (std::int64_t column = 0; column < numOfMenu_; ++column) {
        if (column == tapped) continue;
        animateIndicator(*indicators_[static_cast<std::size_t>(column)], false);
        animateTitle(*titles_[static_cast<std::size_t>(column)], false);
    }
    // A tap opens its column if the menu is closed or another column is open; a second tap on the
    // open column closes it.
    if (tapped != currentSelectedMenudIndex_ || !show_) {
        // Set before the reloads, or the lists would be filled from the column just left.
        currentSelectedMenudIndex_ = tapped;
        leftTableView_->reloadData();
        rightTableView_->reloadData();
        animateChain(tapped, true);
        show_ = true;
    } else {
        animateChain(tapped, false);
        currentSelectedMenudIndex_ = tapped;
        show_ = false;
    }
}

// The index stays at the closed column. The next tap there still opens it, because menuTapped()
// looks at `show_` as well.
void DOPDropDownMenu::backgroundTapped() {
    animateChain(currentSelectedMenudIndex_, false);
    show_ = false;
}

// MARK: - Animations

void DOPDropDownMenu::animateChain(std::int64_t column, bool forward) {
    // Closings that end after a newer opening leave the dimming view and the lists in place.
    if (forward) ++openings_;
    // Without a valid column, as when the index is -1, there is no triangle or title to change,
    // but the dimming view and the lists still follow.
    if (hasColumn(column)) {
        animateIndicator(*indicators_[static_cast<std::size_t>(column)], forward);
        animateTitle(*titles_[static_cast<std::size_t>(column)], forward);
    }
    // The order counts on opening: this brings the dimming view and then the bar to the front, and
    // the lists added next lie above both.
    animateBackGroundView(forward);
    animateTableView(forward);
}

void DOPDropDownMenu::animateIndicator(ui::ShapeLayer& indicator, bool forward) {
    const double from = forward ? 0.0 : std::numbers::pi;
    const double to = forward ? std::numbers::pi : 0.0;
    auto turn = std::make_shared<ui::KeyframeAnimation>("transform.rotation");
    turn->setValues({from, to});
    turn->setDuration(kIndicatorDuration);
    turn->setTimingFunction(ui::MediaTimingFunction({0.4, 0.0}, {0.2, 1.0}));
    indicator.addAnimation(turn, turn->keyPath());
    // The animation does not change the layer's own transform, so the end value is set too;
    // otherwise the triangle would jump back when the animation is over.
    indicator.setTransform(ui::AffineTransform::rotation(to));
    indicator.setFillColor(forward ? indicatorOpenColor() : indicatorClosedColor());
}

void DOPDropDownMenu::animateTitle(ui::TextLayer& title, bool show) {
    // setColumnTitle() changes the text but not the bounds, so they are measured afresh here. A
    // new title therefore has to be set before this runs.
    resizeTitle(title);
    title.setForegroundColor(show ? textSelectedColor_ : textColor_);
}

void DOPDropDownMenu::animateBackGroundView(bool show) {
    auto dim = backGroundView_;
    if (show) {
        if (View* parent = superview()) {
            parent->addSubview(dim);
            // Adding the bar again moves it above the dimming view, which would otherwise cover it
            // and take its taps.
            parent->addSubview(sharedFromThis());
        }
        ui::ViewAnimation::animate(kListDuration, [dim] { dim->setBackgroundColor(dimColor(kDimmedAlpha)); });
        return;
    }
    // A weak pointer, so that a running animation does not keep the menu alive. If the menu has
    // gone, its destructor has already removed the dimming view.
    std::weak_ptr<ui::View> weak = weak_from_this();
    const std::uint64_t opening = openings_;
    ui::ViewAnimation::animate(
        kListDuration, [dim] { dim->setBackgroundColor(dimColor(0)); },
        [weak, opening](bool) {
            auto self = std::static_pointer_cast<DOPDropDownMenu>(weak.lock());
            // A closing begun at opening 3 finds openings_ at 4 if a column was opened meanwhile,
            // and removes nothing.
            if (self && self->openings_ == opening) self->backGroundView_->removeFromSuperview();
        });
}

// One row with items is enough to give the whole column its two-list layout, even if the chosen
// row has none.
bool DOPDropDownMenu::openColumnHasItems() {
    if (dataSource_ == nullptr) return false;
    const std::int64_t rows = leftTableView_->numberOfRows(0);
    for (std::int64_t row = 0; row < rows; ++row) {
        if (itemCount(currentSelectedMenudIndex_, row) > 0) return true;
    }
    return false;
}

void DOPDropDownMenu::animateTableView(bool show) {
    const double x0 = origin_.x;
    // The bar's bottom edge in the superview's coordinates, as the lists are the bar's siblings
    // and not its children.
    const double y0 = frame().y() + bounds().height();
    const double barWidth = bounds().width();
    const bool haveItems = openColumnHasItems();
    auto left = leftTableView_;
    auto right = rightTableView_;

    if (show) {
        View* parent = superview();
        if (haveItems) {
            // If the chosen row has items, the lists open side by side: in a bar 360 wide, 180 for
            // the rows and 180 for the items.
            const auto row = chosenRow(currentSelectedMenudIndex_);
            if (row && itemCount(currentSelectedMenudIndex_, *row) > 0) {
                left->setFrame(ui::Rect(x0, y0, barWidth / 2, 0));
                right->setFrame(ui::Rect(x0 + barWidth / 2, y0, barWidth / 2, 0));
                right->setBackgroundColor(itemListColor());
            } else {
                left->setFrame(ui::Rect(x0, y0, barWidth, 0));
                // The item list waits just past the bar's right edge, already in the superview, so
                // relayoutListsLater(false) can bring it in by moving its left edge once a row
                // with items is chosen.
                right->setFrame(ui::Rect(x0 + barWidth, y0, barWidth / 2, 0));
                right->setBackgroundColor(ui::Color::white());
            }
            if (parent != nullptr) {
                parent->addSubview(left);
                parent->addSubview(right);
            }
        } else {
            // In a column without any items the rows take the full width and the item list is not
            // added at all.
            left->setFrame(ui::Rect(x0, y0, barWidth, 0));
            right->setFrame(ui::Rect(x0 + barWidth / 2, y0, barWidth / 2, 0));
            if (parent != nullptr) parent->addSubview(left);
        }
        const double rows = kRowHeight * static_cast<double>(left->numberOfRows(0));
        // Five rows need 215 points and open at 215 + 21 = 236. Eight need 344, which is over 301,
        // so the list opens at 320 and scrolls.
        const double openHeight = rows > kMaxRowsHeight ? kMaxListHeight : rows + kListFooter;
        // The frames above were set with no height outside the animation, so the lists seem to
        // unroll from the bar. With items just the height is animated, which keeps the split
        // chosen above.
        ui::ViewAnimation::animate(kListDuration, [=] {
            if (haveItems) {
                setHeight(*left, openHeight);
                setHeight(*right, openHeight);
            } else {
                left->setFrame(ui::Rect(x0, y0, barWidth, openHeight));
            }
        });
        return;
    }

    std::weak_ptr<ui::View> weak = weak_from_this();
    const std::uint64_t opening = openings_;
    ui::ViewAnimation::animate(
        kListDuration,
        [=] {
            if (haveItems) {
                setHeight(*left, 0);
                setHeight(*right, 0);
            } else {
                left->setFrame(ui::Rect(x0, y0, barWidth, 0));
            }
        },
        [weak, opening, left, right](bool) {
            // Unlike the dimming view, the lists are captured themselves, so they are removed even
            // when the menu has gone; only a newer opening keeps them.
            auto self = std::static_pointer_cast<DOPDropDownMenu>(weak.lock());
            if (self && self->openings_ != opening) return;
            right->removeFromSuperview();
            left->removeFromSuperview();
        });
}

// MARK: - The lists

std::int64_t DOPDropDownMenu::numberOfRows(ui::TableView& table, std::int64_t) {
    // Without an open column both lists are empty, which is what lets cellForRow() index titles_
    // and use the source without checks. Negative counts from the source become 0.
    if (dataSource_ == nullptr || !hasColumn(currentSelectedMenudIndex_)) return 0;
    if (&table == leftTableView_.get()) {
        return std::max<std::int64_t>(dataSource_->numberOfRowsInColumn(*this, currentSelectedMenudIndex_),
                                      0);
    }
    const auto row = chosenRow(currentSelectedMenudIndex_);
    return row ? std::max<std::int64_t>(itemCount(currentSelectedMenudIndex_, *row), 0) : 0;
}

std::shared_ptr<ui::TableViewCell> DOPDropDownMenu::cellForRow(ui::TableView& table,
                                                               const ui::IndexPath& path) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, path);
    cell->textLabel().setFont(theme::font(static_cast<double>(fontSize_)));
    const std::int64_t column = currentSelectedMenudIndex_;
    // The current choice is known by its text: a row or item counts as chosen when it reads the
    // same as the column's title.
    const std::string& current = titles_[static_cast<std::size_t>(column)]->string();

    if (&table == leftTableView_.get()) {
        const std::string text = dataSource_->titleForRowAtIndexPath(*this, DOPIndexPath(column, path.row));
        cell->textLabel().setText(text);
        cell->setAccessoryType(text == current ? ui::TableViewCell::AccessoryType::Checkmark
                                               : ui::TableViewCell::AccessoryType::None);
        if (itemCount(column, path.row) > 0) {
            auto mark = std::make_shared<ui::ImageView>(ui::Image::named("icon_chose_arrow_nor"));
            mark->setHighlightedImage(ui::Image::named("icon_chose_arrow_sel"));
            cell->setAccessoryView(mark);
        } else {
            // A reused cell may still carry the arrow of a row with items, so it has to be
            // cleared.
            cell->setAccessoryView(nullptr);
        }
        cell->setBackgroundColor(ui::Color::white());
        return cell;
    }

    // Needs no range check: the right list has rows only when chosenRow() found this row valid.
    const std::int64_t row = selectedRows_[static_cast<std::size_t>(column)];
    const std::string text =
        dataSource_->titleForItemsInRowAtIndexPath(*this, DOPIndexPath(column, row, path.row));
    cell->textLabel().setText(text);
    // The item now shown in the bar is selected and scrolled to the middle, together with the row
    // it belongs to in the left list.
    if (text == current) {
        leftTableView_->selectRow(ui::IndexPath(0, row), true, ui::TableView::ScrollPosition::Middle);
        rightTableView_->selectRow(path, true, ui::TableView::ScrollPosition::Middle);
    }
    cell->setBackgroundColor(itemListColor());
    cell->setAccessoryView(nullptr);
    return cell;
}

void DOPDropDownMenu::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    // The delegate may let go of the menu.
    auto keep = sharedFromThis();
    // No column may be left to choose in if the source was replaced; the vectors indexed further
    // on would then be too short.
    if (!hasColumn(currentSelectedMenudIndex_)) return;
    if (&table == leftTableView_.get()) {
        selectRow(path.row);
    } else {
        selectItem(path.row);
    }
}

// MARK: - Choosing

void DOPDropDownMenu::selectRow(std::int64_t row) {
    const std::int64_t column = currentSelectedMenudIndex_;
    const bool closed = confiMenuWithSelectRow(row);
    // A row without items is reported whatever the setting, as choosing it closed the menu. One
    // with items is reported only if isClickHaveItemValid_ is set.
    if ((closed || isClickHaveItemValid_) && delegate_ != nullptr) {
        delegate_->didSelectRowAtIndexPath(*this, DOPIndexPath(column, row));
        relayoutListsLater(true);
    } else {
        relayoutListsLater(false);
    }
}

// Returns true if the choice closed the menu, which happens for a row without items. With items
// the menu stays open, and the title changes only when such a row is a valid choice.
bool DOPDropDownMenu::confiMenuWithSelectRow(std::int64_t row) {
    const std::int64_t column = currentSelectedMenudIndex_;
    // Stored ahead of the reload below, because the right list finds its items through this row.
    selectedRows_[static_cast<std::size_t>(column)] = row;
    ui::TextLayer& title = *titles_[static_cast<std::size_t>(column)];
    if (itemCount(column, row) > 0) {
        if (isClickHaveItemValid_) {
            setColumnTitle(column, dataSource_->titleForRowAtIndexPath(*this, DOPIndexPath(column, row)));
            animateTitle(title, true);
        }
        rightTableView_->reloadData();
        return false;
    }
    // The title goes in before the closing animation, which measures it for its new bounds.
    setColumnTitle(column, dataSource_->titleForRowAtIndexPath(*this, DOPIndexPath(column, row)));
    animateChain(column, false);
    show_ = false;
    return true;
}

void DOPDropDownMenu::selectItem(std::int64_t item) {
    const std::int64_t column = currentSelectedMenudIndex_;
    rightTableView_->setBackgroundColor(ui::Color::white());
    confiMenuWithSelectItem(item);
    animateChain(column, false);
    show_ = false;
    // The delegate hears last, so it finds the new title in place and isShow() already false.
    if (delegate_ != nullptr) {
        delegate_->didSelectRowAtIndexPath(
            *this, DOPIndexPath(column, selectedRows_[static_cast<std::size_t>(column)], item));
    }
}

// The item belongs to the row kept in selectedRows_, the same row that selectItem() then reports
// to the delegate.
void DOPDropDownMenu::confiMenuWithSelectItem(std::int64_t item) {
    const std::int64_t column = currentSelectedMenudIndex_;
    const std::int64_t row = selectedRows_[static_cast<std::size_t>(column)];
    setColumnTitle(column,
                   dataSource_->titleForItemsInRowAtIndexPath(*this, DOPIndexPath(column, row, item)));
}

// Leaves the title's bounds alone; callers follow it with animateTitle(), directly or through
// animateChain().
void DOPDropDownMenu::setColumnTitle(std::int64_t column, const std::string& text) {
    titles_[static_cast<std::size_t>(column)]->setString(text);
    ui::setAccessibilityLabel(*columnViews_[static_cast<std::size_t>(column)], text);
}

void DOPDropDownMenu::relayoutListsLater(bool full) {
    // Held weakly, as the menu may be gone before the main queue gets to this.
    std::weak_ptr<ui::View> weak = weak_from_this();
    core::MainQueue::async([weak, full] {
        auto self = std::static_pointer_cast<DOPDropDownMenu>(weak.lock());
        if (!self) return;
        // Only widths, left edges and the background change here; the heights stay with
        // animateTableView().
        const double barWidth = self->bounds().width();
        if (full) {
            setWidth(*self->leftTableView_, barWidth);
            setLeft(*self->rightTableView_, barWidth);
            self->rightTableView_->setBackgroundColor(ui::Color::white());
        } else {
            // With the bar at x = 0 and 360 wide, the rows take 0 to 180 and the items start at
            // 180.
            setWidth(*self->leftTableView_, barWidth / 2);
            setLeft(*self->rightTableView_, self->frame().x() + barWidth / 2);
            self->rightTableView_->setBackgroundColor(itemListColor());
        }
    });
}
