#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPPagedTableViewController.h"
#include "app/Location/ZOPPostCellDelegate.h"
#include "app/Model/ZOPPackage.h"
#include "platform/net/HttpTask.h"

// One list of the parcel station: all parcels (`tohome` none) or those delivered to the door ("Y"), ten to
// a page. It reloads its first page whenever a parcel's state changes on the device.
class ZOPPackageTableViewController : public ZOPPagedTableViewController<std::shared_ptr<ZOPPackage>> {
  public:
    static constexpr const char* kEmptyText = "没有相应快件";

    ZOPPackageTableViewController();
    ~ZOPPackageTableViewController() override;

    const std::optional<std::string>& tohome() const { return tohome_; }
    void setTohome(std::optional<std::string> tohome) { tohome_ = std::move(tohome); }
    void setDelegate(std::weak_ptr<ZOPPostCellDelegate> delegate) { delegate_ = std::move(delegate); }

    void viewDidLoad() override;
    // Dropped while a page is loading.
    void loadData(std::int64_t page) override;

    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    ui::View& hudView();

    std::optional<std::string> tohome_;
    std::weak_ptr<ZOPPostCellDelegate> delegate_;
    std::weak_ptr<net::HttpTask> request_;
};
