#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Checkout/ZOPOrderTeamCellDelegate.h"
#include "app/Checkout/ZOPPlaceOrderRowPlan.h"
#include "app/Foundation/Widgets/ZOPPickerViewDelegate.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPLatestRequest.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPFBIExpectTime.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPPlaceOrderError.h"
#include "app/Shared/ZOPDeliverySlots.h"
#include "app/Shared/ZOPOrderFormPayment.h"
#include "app/Shared/ZOPOrderFormPaymentDelegate.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "app/Shared/ZOPPlaceOrderScreen.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextFieldDelegate.h"

class ZOPShopCarPartner;
class ZOPShopCarTeam;

// "确认订单": the last screen before paying for one shop's entry (a cart entry or a buy-now entry). It shows
// how the goods arrive (to the door with address and time, or used in the shop with a code), the lines with
// their steppers, the pay method, coupon and delivery fee, and the amount to pay. It asks the server for the
// default address, the default coupon (at every cart change) and, for the flash-sale shop, the delivery
// slots. An entry with nothing left to order (its lines expired or refused) shows so in the rows' place, as
// the item pages show a failed load, without a total or "确认", until the cart gives the shop's entry back.
class ZOPPlaceOrderViewController : public ZOPBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ui::TextFieldDelegate,
                                    public ZOPPickerViewDelegate,
                                    public ZOPOrderTeamCellDelegate,
                                    public ZOPOrderFormPaymentDelegate,
                                    public ZOPPlaceOrderScreen {
  public:
    static constexpr const char* kTitle = ZOPOrderFormTexts::kTitle;
    static constexpr const char* kExpiredRemovedText = "过期商品已自动移除";
    static constexpr const char* kCartEmptyText = "购物车空了，挑点什么吧";
    static constexpr const char* kTotalTitle = ZOPOrderFormTexts::kTotalTitle;
    static constexpr const char* kPayStyleKey = ZOPOrderFormTexts::kPayStyleKey;
    static constexpr const char* kCouponEvent = "kUMPayHongbao";
    static constexpr const char* kMakeupEvent = "kUMMakeupShoppingCartofConfirmOrder";
    static constexpr const char* kConfirmEvent = "kUMPayConfirm";
    static constexpr const char* kNoAddressText = ZOPOrderFormTexts::kNoAddressText;
    static constexpr const char* kChooseTimeText = ZOPOrderFormTexts::kChooseTimeText;
    static constexpr const char* kChooseAgainText = ZOPOrderFormTexts::kChooseAgainText;
    static constexpr const char* kMessageTooLongText = "买家留言最多140个字";
    static constexpr const char* kNothingText = "买点什么吧";
    static constexpr std::int64_t kRefusedCode = 514;
    static constexpr std::int64_t kSlotLead = ZOPOrderFormTexts::kSlotLead;
    static constexpr double kBottomBarHeight = 49.0;
    static constexpr double kDoubleTapGuard = 0.5;

    ZOPPlaceOrderViewController();
    ~ZOPPlaceOrderViewController() override;

    const std::shared_ptr<ZOPShopCarPartner>& shopCarPartner() const { return shopCarPartner_; }
    void setShopCarPartner(std::shared_ptr<ZOPShopCarPartner> entry) override {
        shopCarPartner_ = std::move(entry);
    }

    std::int64_t tohome() const { return tohome_; }
    std::int64_t service() const { return payment_->service(); }
    double delivery_fee() const { return delivery_fee_; }
    const std::optional<ZOPExpress>& express() const { return express_; }
    std::int64_t expecttime() const { return expecttime_; }
    std::int64_t expect_end_time() const { return expect_end_time_; }
    std::int64_t index() const { return index_; }
    const std::vector<ZOPFBIExpectTime>& vuzExpectTime() const { return slots_->slots(); }
    const std::optional<ZOPHongBao>& hongbao() const { return hongbao_; }
    bool hasHongbao() const { return hasHongbao_; }
    const std::string& msg() const { return msg_; }
    const std::vector<std::shared_ptr<ZOPPlaceOrderError>>& soldOutArray() const { return soldOutArray_; }
    // The lines the server refused at the last placing.
    void setSoldOutArray(std::vector<std::shared_ptr<ZOPPlaceOrderError>> refused);
    std::int64_t orderId() const { return payment_->orderId(); }
    // The amount to pay: subtotal + fee − coupon.
    double price() const;

    ui::TableView& tableView() const { return *tableView_; }
    ui::Button& bottomButton() const { return *bottomButton_; }
    ui::Label& bottomCoinLabel() const { return *bottomCoinLabel_; }
    // The form's rows for the order as it stands.
    ZOPPlaceOrderRowPlan rowPlan() const;
    // The section of the items; pay methods and other charges follow.
    std::int64_t itemsSection() const { return rowPlan().goodsSection; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // A cart change (no line: a change of the whole entry).
    void onShopCarChangeNotify(const ZOPShopCarTeam* line);
    void calculatorDeliveryFee();
    // Takes an address after the cart agreed to it.
    void setExpress(const ZOPExpress& express);
    void chooseExpectTime();
    // The coupon list's answer: a coupon, or none ("不使用").
    void chooseHongbao(const std::optional<ZOPHongBao>& hongbao);
    // The confirm button: the checks, then the order on the server and its payment.
    void buy();
    const std::string& orderMd5() const { return payment_->orderMd5(); }

    // The payment: the wallet is asked for the amount to pay. The order is paid: the payment result screen.
    // Not paid: back to the root and the order detail.
    ui::View& paymentFormView() override { return *view(); }
    ui::Button& paymentConfirmButton() override { return *bottomButton_; }
    std::string walletAmount() const override;
    void paySuccess() override;
    void payFailed() override;

    // Table.
    std::int64_t numberOfSections(ui::TableView&) override {
        return nothingToConfirm() ? 0 : static_cast<std::int64_t>(rowPlan().sections.size());
    }
    // The entry holds no unit to order.
    bool nothingToConfirm() const;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 0.001; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::int64_t section) override;
    // Only the rows a tap acts on are selected (the address, a delivery time to choose, the tip that leads to
    // more goods, a pay method, the coupons), by the same facts didSelectRow goes by.
    std::optional<ui::IndexPath> willSelectRow(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

    bool textFieldShouldReturn(ui::TextField& field) override;
    void pickerViewDone(double date) override;
    void pickerViewDoneWithBeginDate(double beginDate, double endDate) override;
    void pickerViewDoneWithBeginDate(double beginDate, double endDate, std::int64_t index) override;
    void giveupCurrentOrder(ZOPShopCarPartner& entry) override;

  private:
    void removeExpiredLines();
    bool checkAddressAndTime();
    // The resident's default (or current) delivery address, asked of the server.
    void loadDefaultExpress();
    void askForAddress();
    // A new address saved in the form opened from here: taken, and the form leaves.
    void takeNewExpress(const ZOPExpress& saved);
    void placeOrder();
    void onPlaced(const nlohmann::json& answer, const ZOPNetAPIManager::Error& error);
    void onRefused(const nlohmann::json& answer);
    // The server refused the order's figures: the resident is asked of it afresh (a payment made elsewhere
    // may have ended the new resident's free delivery) and the figures are worked out again, coupon and all;
    // once they stand the resident is told the new total.
    void renewFigures();
    void figuresRenewed();
    void buildBottomBar();
    // The failure in the rows' place and no bottom bar while there is nothing to confirm; the rows and the
    // bar otherwise.
    void showWhetherNothingToConfirm();
    void buildTable();
    void requestDefaultCoupon();
    void requestSlots();
    void refreshBottomAmount();
    void openAddress();
    void openCoupons();
    void tapDeliveryTip();
    // Whether the delivery time is set for the resident (a service shop's, or a courier's): its row opens no
    // choice.
    bool deliveryTimeIsFixed() const;
    // Whether the delivery tip leads on to more of the shop's goods.
    bool deliveryTipLeadsOn() const;
    void push(const std::shared_ptr<ui::ViewController>& screen);
    bool isFlashSale() const;
    // The shop whose delivery range the server judges an address by (0 for the flash-sale shop).
    std::int64_t addressPartnerId() const;
    std::int64_t pointIsExpress() const;

    std::shared_ptr<ZOPShopCarPartner> shopCarPartner_;
    std::int64_t tohome_ = 0;
    double delivery_fee_ = 0;
    // The total the last order was placed with: what the payment asks for, whatever the screen shows since.
    double placedTotal_ = 0;
    std::optional<ZOPExpress> express_;
    // The last request for the address failed: the resident may well have one.
    bool addressFailed_ = false;
    std::int64_t expecttime_ = 0;
    std::int64_t expect_end_time_ = 0;
    std::int64_t index_ = 0;
    std::shared_ptr<ZOPDeliverySlots> slots_ = std::make_shared<ZOPDeliverySlots>();
    std::optional<ZOPHongBao> hongbao_;
    bool hasHongbao_ = false;
    // The figures are being worked out afresh after the server refused them.
    bool renewing_ = false;
    std::string msg_;
    std::vector<std::shared_ptr<ZOPPlaceOrderError>> soldOutArray_;
    std::shared_ptr<ZOPOrderFormPayment> payment_ = std::make_shared<ZOPOrderFormPayment>();
    bool isShowing_ = false;
    std::shared_ptr<net::HttpTask> request1_;
    std::shared_ptr<net::HttpTask> request3_;
    // Only the answer to the latest coupon request may change the coupon.
    ZOPLatestRequest request4_{bag()};
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Button> bottomButton_;
    std::shared_ptr<ui::Label> bottomCoinLabel_;
};
