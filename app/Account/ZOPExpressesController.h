#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPackage.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

// The resident's delivery addresses, with paging, an edit mode, swipe-to-delete and "新建收货地址". Without a
// result block it only manages the addresses; with one it is a picker: the picked, newly saved or edited
// address goes to the block and the list leaves by itself (see ZOPExpressPicker for who sets what).
class ZOPExpressesController : public ZOPBaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
  public:
    using Result = std::function<void(const ZOPExpress& express)>;

    static constexpr std::int64_t kPageSize = 10;
    static constexpr double kBottomButtonHeight = 50.0;

    ~ZOPExpressesController() override;

    const Result& result() const { return result_; }
    void setResult(Result result) { result_ = std::move(result); }
    const std::optional<ZOPExpress>& currentExpress() const { return currentExpress_; }
    void setCurrentExpress(std::optional<ZOPExpress> express) { currentExpress_ = std::move(express); }
    std::int64_t partnerId() const { return partnerId_; }
    void setPartnerId(std::int64_t partnerId) { partnerId_ = partnerId; }
    std::int64_t cityId() const { return cityId_; }
    void setCityId(std::int64_t cityId) { cityId_ = cityId; }
    const std::optional<ZOPPackage>& package() const { return package_; }
    void setPackage(std::optional<ZOPPackage> package) { package_ = std::move(package); }
    bool isFromPlaceOrder() const { return isFromPlaceOrder_; }
    void setIsFromPlaceOrder(bool fromPlaceOrder) { isFromPlaceOrder_ = fromPlaceOrder; }

    const std::vector<ZOPExpress>& datasource() const { return datasource_; }
    std::int64_t page() const { return page_; }
    bool isLoading() const { return isLoading_; }
    ui::TableView& tableView() const { return *tableView_; }
    ui::Button& bottomButton() const { return *bottomButton_; }
    ZOPRefreshHeader& refreshHeader() const { return *header_; }
    ZOPRefershFooter& refreshFooter() const { return *footer_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setEditing(bool editing, bool animated) override;

    void loadData(std::int64_t page);
    void addNewExpress();
    // The back button: a picker without an address in use hands over the first deliverable row first.
    void rq_popBack();

    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    bool canEditRow(ui::TableView&, const ui::IndexPath&) override { return true; }
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style,
                            const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    // A row is a stop of the keys only where a tap on it does something.
    std::optional<ui::IndexPath> willSelectRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;
    // A row's swipe editing turns the edit button to "完成" and back, leaving the table as it is.
    void willBeginEditingRow(ui::TableView&, const ui::IndexPath&) override;
    void didEndEditingRow(ui::TableView&, const ui::IndexPath&) override;

  private:
    // Whether a tap on the row does something: in edit mode it opens the address's form; else it hands the
    // address over, where the list is a picker and the shop delivers there.
    bool rowLeadsOn(std::size_t row) const;
    void editExpress(std::size_t row);
    // What the forms hand back when an address was saved.
    std::function<void(const ZOPExpress&)> newExpressBlock();
    void deleteExpress(std::size_t row);

    Result result_;
    std::optional<ZOPExpress> currentExpress_;
    std::int64_t partnerId_ = 0;
    std::int64_t cityId_ = 0;
    std::optional<ZOPPackage> package_;
    bool isFromPlaceOrder_ = false;

    std::vector<ZOPExpress> datasource_;
    std::int64_t page_ = 0;
    bool isLoading_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> bottomButton_;
    std::shared_ptr<ZOPRefreshHeader> header_;
    std::shared_ptr<ZOPRefershFooter> footer_;
};
