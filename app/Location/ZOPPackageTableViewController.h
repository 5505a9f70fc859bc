#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Foundation/ZOPPagedRows.h"
#include "app/Location/ZOPPostCellDelegate.h"
#include "app/Model/ZOPPackage.h"
#include "platform/net/HttpTask.h"

// One list of the parcel station: all parcels (`tohome` none) or those delivered to the door ("Y"), ten to
// a page. It reloads its first page whenever a parcel's state changes on the device.
class ZOPPackageTableViewController : public ZOPBaseTableViewController {
  public:
    static constexpr const char* kEmptyText = "没有相应快件";

    ZOPPackageTableViewController();
    ~ZOPPackageTableViewController() override;

    const std::optional<std::string>& tohome() const { return tohome_; }
    void setTohome(std::optional<std::string> tohome) { tohome_ = std::move(tohome); }
    void setDelegate(std::weak_ptr<ZOPPostCellDelegate> delegate) { delegate_ = std::move(delegate); }

    void viewDidLoad() override;
    // Loads page `page` (0 replaces the rows); dropped while a page is loading.
    void loadData(std::int64_t page);

    const std::vector<std::shared_ptr<ZOPPackage>>& datasource() const { return rows_.rows(); }
    std::int64_t page() const { return rows_.page(); }
    bool isLoading() const { return rows_.isLoading(); }
    ZOPRefreshHeader& refreshHeader() const { return rows_.refreshHeader(); }
    ZOPRefershFooter& refreshFooter() const { return rows_.refreshFooter(); }

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    ui::View& hudView();

    std::optional<std::string> tohome_;
    std::weak_ptr<ZOPPostCellDelegate> delegate_;
    ZOPPagedRows<std::shared_ptr<ZOPPackage>> rows_{kRQEmptyParcels, kEmptyText};
    std::weak_ptr<net::HttpTask> request_;
};
