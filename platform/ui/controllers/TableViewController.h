#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/lists/TableView.h"

namespace ui {

// A screen whose root view is a table, with the screen as the table's data source and delegate. Subclasses
// answer the rows (an empty table by default).
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  public:
    explicit TableViewController(TableView::Style style = TableView::Style::Plain);

    TableView::Style tableViewStyle() const { return style_; }
    // The root view, loaded on first access.
    TableView& tableView();
    std::shared_ptr<TableView> tableViewPointer();

    void loadView() override;
    void viewWillAppear(bool animated) override;

    std::int64_t numberOfRows(TableView&, std::int64_t) override { return 0; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& path) override;

    bool clearsSelectionOnViewWillAppear() const { return clearsSelection_; }
    void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelection_ = clears; }

  private:
    TableView::Style style_;
    bool clearsSelection_ = true;
};

}  // namespace ui
