#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Location/ZOPMapSearchTextField.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPoi.h"
#include "platform/services/Place.h"
#include "platform/ui/lists/TableView.h"

// Finds a delivery point by keyword within a city while the resident types, 20 places a page. A tapped place
// that the server serves goes to the pick block; the screen never closes itself.
class ZOPMapSearchViewController : public ZOPBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
  public:
    using PickBlock = std::function<void(const ZOPPoi& poi)>;

    static constexpr std::size_t kPageSize = 20;
    static constexpr const char* kOutsideShopTip = "超出商家配送范围";

    const std::optional<ZOPCity>& city() const { return city_; }
    void setCity(const std::optional<ZOPCity>& city) { city_ = city; }
    std::int64_t partnerId() const { return partnerId_; }
    void setPartnerId(std::int64_t partnerId) { partnerId_ = partnerId; }
    bool hideCity() const { return hideCity_; }
    void setHideCity(bool hide) { hideCity_ = hide; }
    void setPickBlock(PickBlock block) { pickBlock_ = std::move(block); }

    std::int64_t page() const { return page_; }
    const std::vector<services::Place>& resultArr() const { return resultArr_; }
    ZOPMapSearchTextField& searchBar() { return *searchBar_; }
    ui::TableView& tableView() { return *tableView_; }
    ZOPRefershFooter& footer() { return *footer_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // YES: the first page, replacing the list when it answers; NO: the next page, appended.
    void searchWithKeyword(const std::string& keyword, bool shouldClear);
    // The empty view of the search (or, with an error, of the error) when nothing is listed for a keyword.
    void checkEmpty(const std::optional<std::string>& error);

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override { return 60.0; }
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    void answered(const std::string& keyword, bool shouldClear, const std::vector<services::Place>& places);

    std::optional<ZOPCity> city_;
    std::int64_t partnerId_ = 0;
    bool hideCity_ = false;
    PickBlock pickBlock_;
    std::int64_t page_ = 1;
    std::vector<services::Place> resultArr_;
    std::shared_ptr<ZOPMapSearchTextField> searchBar_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ZOPRefershFooter> footer_;
};
