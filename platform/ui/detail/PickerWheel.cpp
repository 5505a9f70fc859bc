/*
 * Stacks equal rows in a scroll view and converts between scroll offsets and row numbers.
 * placeRows sets the inset that offsetForRow and rowAtOffset count on, so it runs again whenever
 * the rows or the frame change. A change of offset only fades the rows anew.
 */
#include "platform/ui/detail/PickerWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/lists/ScrollViewDelegate.h"
#include "platform/ui/views/Touch.h"

namespace ui::detail {

PickerWheel::PickerWheel() {
    setBackgroundColor(Color::clear());
    setOpaque(false);
    setShowsVerticalScrollIndicator(false);
    setShowsHorizontalScrollIndicator(false);
    setAlwaysBounceVertical(true);
    setScrollsToTop(false);
}

void PickerWheel::setRows(std::vector<std::shared_ptr<View>> rows, double rowHeight) {
    for (const auto& old : rows_) {
        // Views that are also in the new list stay attached, and one that has moved to another
        // superview is left alone.
        if (old->superview() == this && std::find(rows.begin(), rows.end(), old) == rows.end()) {
            old->removeFromSuperview();
        }
    }
    rows_ = std::move(rows);
    // The height must stay above zero, because offsets are divided by it.
    rowHeight_ = rowHeight > 0 ? rowHeight : 32.0;
    for (const auto& row : rows_) {
        row->setUserInteractionEnabled(false);
        if (row->superview() != this) addSubview(row);
    }
    placeRows();
}

void PickerWheel::setFrame(const Rect& frame) {
    ScrollView::setFrame(frame);
    placeRows();
}

void PickerWheel::placeRows() {
    const double width = bounds().width();
    // In a wheel 200 high with rows of 40 the inset is 80, so row 0 rests at offset -80 and row 3
    // at 40.
    const double inset = std::max(0.0, (bounds().height() - rowHeight_) / 2.0);
    setContentInset({inset, 0, inset, 0});
    setContentSize({width, rowHeight_ * static_cast<double>(rows_.size())});
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setFrame({0, rowHeight_ * static_cast<double>(i), width, rowHeight_});
    }
    fadeRows();
}

double PickerWheel::offsetForRow(std::int64_t row) const {
    return static_cast<double>(row) * rowHeight_ - contentInset().top;
}

std::int64_t PickerWheel::rowAtOffset(double offsetY) const {
    if (rows_.empty()) return -1;
    // With those numbers offset 50 gives 130 / 40 = 3.25, so row 3. The clamp covers offsets
    // bounced past either end.
    const auto row = static_cast<std::int64_t>(std::lround((offsetY + contentInset().top) / rowHeight_));
    return std::clamp<std::int64_t>(row, 0, rowCount() - 1);
}

bool PickerWheel::turn(std::int64_t rows) {
    if (rows_.empty()) return false;
    const std::int64_t from = rowAtMiddle();
    const std::int64_t to = std::clamp<std::int64_t>(from + rows, 0, rowCount() - 1);
    // A wheel at its last row but off centre still turns, to settle on that row.
    if (to == from && contentOffset().y == offsetForRow(to)) return false;
    stopScrolling();
    setContentOffset({contentOffset().x, offsetForRow(to)});
    if (ScrollViewDelegate* owner = delegate()) owner->scrollViewDidEndDecelerating(*this);
    return true;
}

std::int64_t PickerWheel::rowsShown() const {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(bounds().height() / rowHeight_));
}

void PickerWheel::contentOffsetDidChange() {
    fadeRows();
}

void PickerWheel::fadeRows() {
    const double middle = contentOffset().y + bounds().height() / 2.0;
    const double reach = std::max(rowHeight_, bounds().height() / 2.0);
    for (const auto& row : rows_) {
        const double distance = std::abs(row->frame().midY() - middle);
        // With a reach of 100, a row 50 from the middle gets 0.65, and from 100 on it stays at
        // 0.3.
        row->setAlpha(std::max(0.3, 1.0 - 0.7 * std::min(1.0, distance / reach)));
    }
}

void PickerWheel::touchesEnded(const TouchList& touches, const Event& event) {
    ScrollView::touchesEnded(touches, event);
    if (isDragging() || touches.empty() || rows_.empty() || !onRowTapped) return;
    const Point p = touches.front()->locationInView(this);
    // floor sends a tap just above the first row to -1, which is rejected; truncation would make
    // it row 0.
    const auto row = static_cast<std::int64_t>(std::floor(p.y / rowHeight_));
    if (row >= 0 && row < rowCount()) onRowTapped(row);
}

}  // namespace ui::detail
