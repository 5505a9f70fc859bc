#pragma once

#include <cstdint>
#include <memory>

#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/Label.h"

// The logistics screen of an order: a header with a picture and four lines (state, company, waybill number,
// phone) over a timeline of steps. It is a skeleton: the header shows placeholders, the timeline six unfilled
// rows, and loading does nothing yet.
class ZOPLogisticsViewController : public ZOPBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
  public:
    static constexpr double kHeaderHeight = 80.0;
    static constexpr std::int64_t kRowCount = 6;

    std::int64_t orderId() const { return orderId_; }
    void setOrderId(std::int64_t orderId) { orderId_ = orderId; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Loads the order's logistics: nothing yet.
    void loadData() {}

    ui::TableView& tableView() const { return *tableView_; }
    ui::View& headView() const { return *headView_; }
    ui::Label& stateL() const { return *stateL_; }
    ui::Label& companyL() const { return *companyL_; }
    ui::Label& expressCodeL() const { return *expressCodeL_; }
    ui::Label& mobileL() const { return *mobileL_; }

    std::int64_t numberOfRows(ui::TableView& tableView, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  private:
    void createView();

    std::int64_t orderId_ = 0;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> headView_;
    std::shared_ptr<ui::View> imageV_;
    std::shared_ptr<ui::Label> stateL_;
    std::shared_ptr<ui::Label> companyL_;
    std::shared_ptr<ui::Label> expressCodeL_;
    std::shared_ptr<ui::Label> mobileL_;
};
