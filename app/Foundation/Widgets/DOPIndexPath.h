#pragma once

#include <cstdint>

// A position in a drop-down filter menu: a column, a row of that column and, when the row has a second-level
// list, an item of that row. The item is kNoItem when the position names a row alone.
class DOPIndexPath {
  public:
    static constexpr std::int64_t kNoItem = -1;

    DOPIndexPath(std::int64_t column, std::int64_t row);
    DOPIndexPath(std::int64_t column, std::int64_t row, std::int64_t item);

    static DOPIndexPath indexPathWithCol(std::int64_t column, std::int64_t row);
    static DOPIndexPath indexPathWithCol(std::int64_t column, std::int64_t row, std::int64_t item);

    std::int64_t column() const { return column_; }
    std::int64_t row() const { return row_; }
    std::int64_t item() const { return item_; }

    bool operator==(const DOPIndexPath&) const = default;

  private:
    std::int64_t column_;
    std::int64_t row_;
    std::int64_t item_;
};
