/*
 * Creates the table at screen size as the root view and, unless told not to, clears a selected row
 * whenever the screen is about to appear.
 */
#include "platform/ui/controllers/TableViewController.h"

#include "platform/ui/views/Screen.h"

namespace ui {

TableViewController::TableViewController(TableView::Style style) : style_(style) {}

void TableViewController::loadView() {
    auto table = std::make_shared<TableView>(Screen::bounds(), style_);
    table->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

TableView& TableViewController::tableView() {
    return *tableViewPointer();
}

std::shared_ptr<TableView> TableViewController::tableViewPointer() {
    // The cast is unchecked, so a subclass that overrides loadView or replaces the root view must
    // still install a TableView.
    return std::static_pointer_cast<TableView>(view());
}

void TableViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (!clearsSelection_) return;
    if (const auto selected = tableView().indexPathForSelectedRow())
        tableView().deselectRow(*selected, animated);
}

std::shared_ptr<TableViewCell> TableViewController::cellForRow(TableView& table, const IndexPath& path) {
    return table.dequeueReusableCell("Cell", path);
}

}  // namespace ui
