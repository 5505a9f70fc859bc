#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/Widgets/ZOPPickerViewDelegate.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPackage.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"

// Booking a parcel's delivery to the door ("预约上门"): the delivery address (the server's proposal, or one
// the resident picks or creates), a time slot from the appointment sheet, the parcel and the fee in coins.
// "确认" books it, marks the parcel as being delivered and returns to the parcel station.
class ZOPPackagesAppointViewController : public ZOPBaseViewController,
                                         public ZOPPickerViewDelegate,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPPackagesAppointViewController";
    static constexpr const char* kNoAddressError = "请填写收货地址";
    static constexpr const char* kNoTimeError = "请选择预约时间";
    static constexpr const char* kFeeParameter = "package_score";
    static constexpr double kPickerGuardSeconds = 0.5;

    ZOPPackagesAppointViewController();
    ~ZOPPackagesAppointViewController() override;

    void setPost(std::shared_ptr<ZOPPackage> post) { post_ = std::move(post); }
    const std::shared_ptr<ZOPPackage>& post() const { return post_; }
    const std::optional<ZOPExpress>& express() const { return express_; }
    void setExpress(std::optional<ZOPExpress> express);
    std::int64_t expecttime() const { return expecttime_; }
    bool isShowing() const { return isShowing_; }
    ui::TableView& tableView() const { return *tableView_; }
    ui::Button& bottomBtn() const { return *bottomBtn_; }

    // The fee row's text: "配送费用: %@枚金币" with "package_score", or "1" when that is empty.
    static std::string feeText();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void loadData();
    void chooseAddress();
    void chooseTime();
    void yuyue();

    void pickerViewDone(double date) override;

    std::int64_t numberOfSections(ui::TableView&) override { return 4; }
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 0.01; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, std::int64_t section) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    bool hasAddress() const { return express_ && express_->id != 0; }
    std::shared_ptr<ui::TableViewCell> addressCell() const;
    std::shared_ptr<ui::TableViewCell> timeCell() const;
    std::shared_ptr<ui::TableViewCell> parcelCell(std::int64_t row) const;
    std::shared_ptr<ui::TableViewCell> feeCell() const;

    std::shared_ptr<ZOPPackage> post_;
    std::shared_ptr<ui::TableView> tableView_;
    std::optional<ZOPExpress> express_;
    std::int64_t expecttime_ = 0;
    std::shared_ptr<ui::Button> bottomBtn_;
    bool isShowing_ = false;
    std::weak_ptr<net::HttpTask> request_;
};
