#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/DOPDropDownMenu.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPCategory.h"
#include "app/Shared/ZOPHomeBaseCellDelegate.h"
#include "app/Shared/ZOPPartnerPages.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

// The shops of the resident's community, a page at a time, under a filter bar of three columns: the shops'
// category (a top category or one of its sub-categories), how they serve (at the shop or at home) and the
// order (overall, or nearest first). The categories are asked for first; the bar comes alive and the first
// page loads once they arrive. A shop's head opens its shop page, one of its item tiles the item page.
// Opened by the "partners" route (a category to preselect), the nearby page and the promotion-code screen.
class ZOPPartnerTableViewController : public ZOPBaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public DOPDropDownMenuDataSource,
                                      public DOPDropDownMenuDelegate,
                                      public ZOPHomeBaseCellDelegate {
  public:
    static constexpr const char* kClassName = "ZOPPartnerTableViewController";
    static constexpr const char* kAllGoodsTitle = "全部商品";
    static constexpr double kMenuHeight = 44.0;
    static constexpr double kTableHeaderHeight = 10.0;
    static constexpr double kMenuFontSize = 13.0;
    // The filter bar's columns.
    static constexpr std::int64_t kCategoryColumn = 0;
    static constexpr std::int64_t kModeColumn = 1;
    static constexpr std::int64_t kSortColumn = 2;
    // Mode titles and what each sends as "tohome", row by row.
    static const std::vector<std::string>& types();
    static const std::vector<std::string>& typeValues();
    // Sort titles, row by row (sent as the row + 1).
    static const std::vector<std::string>& sorts();

    ZOPPartnerTableViewController();
    ~ZOPPartnerTableViewController() override;

    std::int64_t categoryId() const { return categoryId_; }
    void setCategoryId(std::int64_t categoryId) { categoryId_ = categoryId; }
    // None until the categories have arrived.
    const std::optional<std::vector<std::shared_ptr<ZOPCategory>>>& categories() const { return categories_; }
    // Stores the categories and finds the category to preselect among them.
    void setCategories(std::vector<std::shared_ptr<ZOPCategory>> categories);
    const std::shared_ptr<ZOPCategory>& category() const { return category_; }
    // Stores the chosen category (none: all goods) and titles the screen after it.
    void setCategory(std::shared_ptr<ZOPCategory> category);
    const std::shared_ptr<ZOPCategory>& topCategory() const { return topCategory_; }
    const std::string& type() const { return type_; }
    // Stores the mode and loads the first page with it.
    void setType(std::string type);
    std::int64_t sort_by() const { return sort_by_; }
    // Stores the sort row and starts a location fix.
    void setSort_by(std::int64_t sortBy);
    std::int64_t page() const { return pages_.page(); }
    bool isLoading() const { return isLoading_; }
    const std::vector<std::shared_ptr<ZOPPartner>>& datasource() const { return pages_.partners(); }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The categories when they are missing, else one page of shops (none while a page loads).
    void loadData(std::int64_t page);

    // The filter bar.
    std::int64_t numberOfColumnsInMenu(DOPDropDownMenu& menu) override;
    std::int64_t numberOfRowsInColumn(DOPDropDownMenu& menu, std::int64_t column) override;
    std::int64_t numberOfItemsInRow(DOPDropDownMenu& menu, std::int64_t row, std::int64_t column) override;
    std::string titleForRowAtIndexPath(DOPDropDownMenu& menu, const DOPIndexPath& indexPath) override;
    std::string titleForItemsInRowAtIndexPath(DOPDropDownMenu& menu, const DOPIndexPath& indexPath) override;
    std::int64_t defaultIndexColumn(std::int64_t column) override;
    std::int64_t defaultIndexRow(std::int64_t row) override;
    void didSelectRowAtIndexPath(DOPDropDownMenu& menu, const DOPIndexPath& indexPath) override;

    // The list.
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

    // The rows' taps.
    void homeCellShowTeam(const std::shared_ptr<ZOPTeam>& team) override;
    void partnerListCellPartnerViewTap(const std::shared_ptr<ZOPPartner>& partner) override;

    DOPDropDownMenu& menu() const { return *menu_; }
    ui::TableView& tableView() const { return *tableView_; }
    ZOPRefreshHeader& refreshHeader() const { return pages_.refreshHeader(); }
    ZOPRefershFooter& refreshFooter() const { return pages_.refreshFooter(); }

  private:
    void loadCategories();
    void categoriesAnswered(const std::optional<std::vector<ZOPCategory>>& list,
                            const ZOPNetAPIManager::Error& error);
    void shopsAnswered(std::int64_t page, const std::optional<std::vector<ZOPPartner>>& shops,
                       const ZOPNetAPIManager::Error& error);
    // The top category of column 0's row `row` (1 and up), when there is one.
    std::shared_ptr<ZOPCategory> topCategoryOfRow(std::int64_t row) const;
    // The category a choice in column 0 stands for (none: all goods).
    std::shared_ptr<ZOPCategory> categoryOfChoice(const DOPIndexPath& indexPath) const;
    // Notes a filter that changed while a page loads: the first page loads again once that page is in.
    void filterChanged(bool changed);

    std::int64_t categoryId_ = 0;
    std::optional<std::vector<std::shared_ptr<ZOPCategory>>> categories_;
    std::shared_ptr<ZOPCategory> category_;
    std::shared_ptr<ZOPCategory> topCategory_;
    std::string type_;
    std::int64_t sort_by_ = 0;
    bool isLoading_ = false;
    bool reloadWhenAnswered_ = false;
    ZOPPartnerPages pages_;
    std::shared_ptr<DOPDropDownMenu> menu_;
    std::shared_ptr<ui::TableView> tableView_;
    ZOPNetAPIManager::Task request_;
    ZOPNetAPIManager::Task request1_;
};
