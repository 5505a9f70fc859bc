#pragma once

#include <memory>
#include <vector>

#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Foundation/ZOPCellItem.h"

// The about page "关于我们": the application's icon, name and version, and the rows feedback (after a
// sign-in), cooperation page, rating in the store and the service contract.
class ZOPSettingViewController : public ZOPBaseTableViewController {
  public:
    // "Quilvane(2.3.0)" for version 2.3.0.
    static std::string versionText(const std::string& version);

    const std::vector<std::shared_ptr<ZOPCellItem>>& datasource();

    void viewDidLoad() override;

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override { return 44.0; }
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    void feedback();
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::vector<std::shared_ptr<ZOPCellItem>> datasource_;
};
