#pragma once

#include <cstdint>
#include <string>

#include "app/Foundation/Widgets/DOPIndexPath.h"
#include "platform/core/Watchable.h"

class DOPDropDownMenu;

// What a drop-down filter menu shows: its columns, the rows of each column, the second-level items of a row
// and their titles, and the default choice of each column. The optional operations give one column, rows
// without items and the first row and item as defaults. A source whose rows have items answers both item
// operations.
class DOPDropDownMenuDataSource : public core::Watchable {
  public:
    ~DOPDropDownMenuDataSource() override = default;

    virtual std::int64_t numberOfRowsInColumn(DOPDropDownMenu& menu, std::int64_t column) = 0;
    // The position names a row (its item is DOPIndexPath::kNoItem).
    virtual std::string titleForRowAtIndexPath(DOPDropDownMenu& menu, const DOPIndexPath& indexPath) = 0;

    // Asked once, when the source is set.
    virtual std::int64_t numberOfColumnsInMenu(DOPDropDownMenu& /*menu*/) { return 1; }
    // 0: the row has no items.
    virtual std::int64_t numberOfItemsInRow(DOPDropDownMenu& /*menu*/, std::int64_t /*row*/,
                                            std::int64_t /*column*/) {
        return 0;
    }
    virtual std::string titleForItemsInRowAtIndexPath(DOPDropDownMenu& /*menu*/,
                                                      const DOPIndexPath& /*indexPath*/) {
        return {};
    }
    // The default row of a column.
    virtual std::int64_t defaultIndexColumn(std::int64_t /*column*/) { return 0; }
    // The default item of a row (the column is not told).
    virtual std::int64_t defaultIndexRow(std::int64_t /*row*/) { return 0; }
};
