#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Watchable.h"
#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/lists/TableViewCell.h"

namespace ui {

class TableView;

// What a table shows: its sections, rows and cells.
class TableViewDataSource : public core::Watchable {
  public:
    ~TableViewDataSource() override = default;
    virtual std::int64_t numberOfSections(TableView&) { return 1; }
    virtual std::int64_t numberOfRows(TableView&, std::int64_t section) = 0;
    // The cell of a row, usually from TableView::dequeueReusableCell.
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) = 0;
    // Rows that may be deleted (by a swipe, or in editing mode); none by default.
    virtual bool canEditRow(TableView&, const IndexPath&) { return false; }
    // Carries out a delete the user confirmed; the data source removes the row and tells the table.
    virtual void commitEditingStyle(TableView&, TableViewCell::EditingStyle, const IndexPath&) {}
};

}  // namespace ui
