#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/lists/ScrollView.h"

namespace ui::detail {

// One wheel of a picker: a vertical scroll view of equal rows whose insets let the first and last rows reach
// the middle, where the selected row rests. Rows fade as they move away from the middle.
class PickerWheel : public ScrollView {
  public:
    PickerWheel();

    // Replaces the rows; each view is laid out over its row.
    void setRows(std::vector<std::shared_ptr<View>> rows, double rowHeight);
    const std::vector<std::shared_ptr<View>>& rows() const { return rows_; }
    std::int64_t rowCount() const { return static_cast<std::int64_t>(rows_.size()); }
    double rowHeight() const { return rowHeight_; }

    // The offset at which `row` rests in the middle, and the row nearest the middle at an offset.
    double offsetForRow(std::int64_t row) const;
    std::int64_t rowAtOffset(double offsetY) const;
    std::int64_t rowAtMiddle() const { return rowAtOffset(contentOffset().y); }

    // Turns the wheel by `rows` (up when negative) to a row it has, as a swipe that comes to rest there: the
    // picker chooses it. False when the wheel is at that end already.
    bool turn(std::int64_t rows);
    // The rows one look at the wheel shows.
    std::int64_t rowsShown() const;

    // Called when a tap lands on a row (the picker brings it to the middle).
    std::function<void(std::int64_t row)> onRowTapped;

    void setFrame(const Rect& frame) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;

  protected:
    void contentOffsetDidChange() override;

  private:
    void placeRows();
    void fadeRows();

    std::vector<std::shared_ptr<View>> rows_;
    double rowHeight_ = 32.0;
};

}  // namespace ui::detail
