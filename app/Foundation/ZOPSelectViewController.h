#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPBaseTableViewController.h"

// A pushed screen that lists a few texts, one per row, marks the current choice and reports the row the
// resident taps. By default a tap takes the resident back to the previous screen; the screen can instead stay
// and move the mark to the tapped row.
class ZOPSelectViewController : public ZOPBaseTableViewController {
  public:
    using ResultBlock = std::function<void(const ui::IndexPath& path, const std::string& entry)>;

    static constexpr const char* kCellIdentifier = "cell";
    static constexpr const char* kSelectedImageName = "order_selected";
    static constexpr const char* kUnselectedImageName = "order_unselect";
    static constexpr double kRowHeight = 44.0;
    static constexpr double kHeaderHeight = 10.0;
    static constexpr double kEntryFontSize = 13.0;

    ZOPSelectViewController();
    // Without the back button when `notShowBack` is true.
    explicit ZOPSelectViewController(bool notShowBack);

    const std::vector<std::string>& datasource() const { return datasource_; }
    // Stores the entries and reloads the table.
    void setDatasource(std::vector<std::string> datasource);
    const std::optional<ui::IndexPath>& currentIndexPath() const { return currentIndexPath_; }
    void setCurrentIndexPath(std::optional<ui::IndexPath> path) { currentIndexPath_ = std::move(path); }
    const ResultBlock& result() const { return result_; }
    void setResult(ResultBlock result) { result_ = std::move(result); }
    bool notBackWhenSelect() const { return notBackWhenSelect_; }
    void setNotBackWhenSelect(bool stay) { notBackWhenSelect_ = stay; }
    bool notShowBack() const { return notShowBack_; }
    void setNotShowBack(bool hide) { notShowBack_ = hide; }

    void viewDidLoad() override;

    std::int64_t numberOfRows(ui::TableView& table, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    std::vector<std::string> datasource_;
    std::optional<ui::IndexPath> currentIndexPath_;
    ResultBlock result_;
    bool notBackWhenSelect_ = false;
    bool notShowBack_ = false;
};
