#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Checkout/ZOPShopCarTeamViewDelegate.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPTexts.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/Label.h"

class ZOPShopCarPartner;
class ZOPShopCarTeam;

// The cart: one section per shop (the opener's shop first), its lines with steppers, a tip row while the
// shop's minimum or free-delivery amount is not reached, and a footer with the subtotal and "结算" for that
// shop alone. The edit/done button ticks lines for a multi-delete; a swipe deletes one line. It sends no
// request: everything comes from the cart and the signed-in user.
class ZOPShopCarViewController : public ZOPBaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ZOPShopCarTeamViewDelegate {
  public:
    static constexpr const char* kTitle = texts::cart;
    static constexpr const char* kTitleWithCount = "购物车(%zd)";
    static constexpr const char* kDeleteQuestion = "确认删除这些商品?";
    static constexpr const char* kConfirmEvent = "KUMCartConfirm";
    static constexpr const char* kDeleteEvent = "KUMCartDelete";
    static constexpr const char* kMakeupEvent = "kUMMakeupShoppingCart";
    static constexpr double kBottomBarHeight = 49.0;

    ZOPShopCarViewController();
    ~ZOPShopCarViewController() override;

    std::int64_t partner_id() const { return partner_id_; }
    void setPartner_id(std::int64_t id) { partner_id_ = id; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setEditing(bool editing, bool animated) override;

    // The sections' shop ids, the ticked lines, the views of the latest built header and footer.
    const std::vector<std::int64_t>& allkeys() const { return allkeys_; }
    const std::vector<std::shared_ptr<ZOPShopCarTeam>>& selectedItems() const { return selectedItems_; }
    ui::TableView& tableView() const { return *tableView_; }
    ui::View& bottomView() const { return *bottomView_; }
    ui::Button& selectBtn() const { return *selectBtn_; }
    ui::Button& deleteButton() const { return *deleteButton_; }

    // Actions, as the buttons and taps reach them.
    void payBtn(std::int64_t section);
    void comePartner(std::int64_t section);
    void toggleSelectShopCarPartner(std::int64_t section);
    void selectAllTeams();
    void deleteProduct();
    void selectBtnStyle();
    void layoutViews();

    // Line views.
    void changeValue(ZOPShopCarTeam& line) override;
    void selectTeam(ZOPShopCarTeam& line) override;

    // Table.
    std::int64_t numberOfSections(ui::TableView&) override;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    bool canEditRow(ui::TableView&, const ui::IndexPath& path) override;
    void commitEditingStyle(ui::TableView&, ui::TableViewCell::EditingStyle,
                            const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override { return 34.0; }
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 50.0; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView&, std::int64_t section) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    void onShopCarChangeNotify();
    void tableNeedReloadData();
    void checkEmpty(std::int64_t quantity);
    void buildTable();
    void buildBottomBar();
    void tapDeliveryTip(const ZOPShopCarPartner& entry);
    void toggleLine(const std::shared_ptr<ZOPShopCarTeam>& line);
    bool isSelected(const ZOPShopCarTeam& line) const;
    void unselect(const ZOPShopCarTeam& line);
    void push(const std::shared_ptr<ui::ViewController>& screen);
    // The entry of a section (none once it left the cart) and its lines in the cart's order.
    std::shared_ptr<ZOPShopCarPartner> entryAt(std::int64_t section) const;
    std::shared_ptr<ZOPShopCarTeam> lineAt(const ui::IndexPath& path) const;

    std::int64_t partner_id_ = 0;
    std::vector<std::int64_t> allkeys_;
    std::vector<std::shared_ptr<ZOPShopCarTeam>> selectedItems_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Button> selectBtn_;
    // The tick of every item with its title 全选, pressed as one.
    std::shared_ptr<ui::View> selectArea_;
    std::shared_ptr<ui::Button> deleteButton_;
    std::shared_ptr<ui::View> headBackView_;
    std::shared_ptr<ui::Label> allMoneyLabel_;
    std::shared_ptr<ui::Button> payBtn_;
};
