/*
 * Builds positions through one full constructor: the form without an item passes kNoItem on, so a
 * row-only position equals one built with item -1.
 */
#include "app/Foundation/Widgets/DOPIndexPath.h"

DOPIndexPath::DOPIndexPath(std::int64_t column, std::int64_t row) : DOPIndexPath(column, row, kNoItem) {}

DOPIndexPath::DOPIndexPath(std::int64_t column, std::int64_t row, std::int64_t item)
    : column_(column), row_(row), item_(item) {}

DOPIndexPath DOPIndexPath::indexPathWithCol(std::int64_t column, std::int64_t row) {
    return {column, row};
}

DOPIndexPath DOPIndexPath::indexPathWithCol(std::int64_t column, std::int64_t row, std::int64_t item) {
    return {column, row, item};
}
