#pragma once

#include <memory>
#include <vector>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Model/ZOPHongBao.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"

// "兑换优惠码": the resident types a promotion code and redeems it; the coupons it yielded are listed under
// "兑换成功", and tapping one leads to where it can be spent.
class ZOPInputCodeViewController : public ZOPBaseViewController,
                                   public ui::TextFieldDelegate,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
  public:
    static constexpr double kResultSeconds = 2.0;

    ~ZOPInputCodeViewController() override;

    // The screen a coupon leads to (class name and properties), none when it leads nowhere.
    struct Target {
        std::string className;
        nlohmann::json properties;
    };
    static std::optional<Target> targetOf(const ZOPHongBao& hongBao);

    const std::vector<ZOPHongBao>& datasource() const { return datasource_; }
    ui::TextField& textField() const { return *textField_; }
    ui::Button& summitBtn() const { return *summitBtn_; }
    ui::TableView& tableView() const { return *tableView_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Redeems the typed code ("兑换").
    void inputButton();

    std::int64_t numberOfSections(ui::TableView&) override;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override { return 34.0; }
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 0.01; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, std::int64_t section) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    void hudWithSuccess(bool success);

    std::vector<ZOPHongBao> datasource_;
    std::shared_ptr<ui::TextField> textField_;
    std::shared_ptr<ui::Button> summitBtn_;
    std::shared_ptr<ui::TableView> tableView_;
};
