#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Foundation/Widgets/ZOPPickerViewDelegate.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPFBIExpectTime.h"
#include "app/Model/ZOPGroupDetail.h"
#include "app/Model/ZOPGroupSetting.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPDeliverySlots.h"
#include "app/Shared/ZOPOrderFormPayment.h"
#include "app/Shared/ZOPOrderFormPaymentDelegate.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/Label.h"

// "确认订单" of a neighbour group buy: one unit of the group's item, bought to open a new group or to join a
// neighbour's. It shows how the goods come (to the door, optionally collected by the group's leader), the
// address, the visit time, the item, the pay method and the fees over a bar with the total and "确认", which
// places the order on the server and hands it to the wallet or to WeChat Pay.
//
// Two ways in, both set before the screen is pushed:
//   - opening a group: `setGroupSetting` with the loaded group-buy setting (its item and cities);
//   - joining a group: `setGroupId` with the opened group's id (the "placeorder" link's "id"); the screen
//     loads the group and its item.
// A screen with nothing to confirm (no setting, an id that is no number, a group the server refuses or cannot
// give) shows why in the rows' place, as the item pages do after a failed load, and no total or "确认".
// Through the screen registry: kClassName with "groupSetting" (the setting as its JSON object) or "groupId"
// (the id as text).
class ZOPGroupPlaceOrderViewController : public ZOPBaseViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate,
                                         public ZOPPickerViewDelegate,
                                         public ZOPOrderFormPaymentDelegate {
  public:
    static constexpr const char* kClassName = "ZOPGroupPlaceOrderViewController";
    static constexpr const char* kTitle = ZOPOrderFormTexts::kTitle;
    static constexpr const char* kTotalTitle = ZOPOrderFormTexts::kTotalTitle;
    static constexpr const char* kPayStyleKey = ZOPOrderFormTexts::kPayStyleKey;
    static constexpr const char* kOpenTipKey = "zopOpenGroupKey";
    static constexpr const char* kJoinTipKey = "zopJoinGroupKey";
    static constexpr const char* kJoinEvent = "kUMNeighborCouponJoinApp";
    static constexpr const char* kLeaderTitle = "团长代收";
    // What a reader hears for the text and question mark that open the tip.
    static constexpr const char* kLeaderTipTitle = "团长代收说明";
    // The title of the alert that tells why the group took no order.
    static constexpr const char* kRefusedTitle = "未能下单";
    static constexpr const char* kOpenTip =
        "团员可选择配送至您的地址，建议在熟人间使用。(团员不会看到您的具体地址信息)";
    static constexpr const char* kJoinTip =
        "商品将会配送到团长的收获地址，请确保您已与团长就此事充分沟通，以免造成损失。";
    static constexpr const char* kAddressLockedText = "选择代收，无法更改地址";
    static constexpr const char* kTimeLockedText = "选择代收，无法更改时间";
    static constexpr const char* kNoGroupText = "该团不存在或已结束";
    // Placing and paying.
    static constexpr const char* kNoAddressText = ZOPOrderFormTexts::kNoAddressText;
    static constexpr const char* kCourierOnlyText = "该商品仅支持管家配送";
    static constexpr const char* kChooseTimeText = ZOPOrderFormTexts::kChooseTimeText;
    static constexpr const char* kChooseAgainText = ZOPOrderFormTexts::kChooseAgainText;
    static constexpr const char* kCourierDayPassedText = ZOPOrderFormTexts::kFixedDayPassedText;
    static constexpr std::int64_t kSlotLead = ZOPOrderFormTexts::kSlotLead;
    static constexpr double kBottomBarHeight = 50.0;
    static constexpr double kSheetGuard = 0.5;

    ZOPGroupPlaceOrderViewController();
    ~ZOPGroupPlaceOrderViewController() override;

    // Opening a group: the setting, its item and its cities.
    const std::shared_ptr<ZOPGroupSetting>& groupSetting() const { return groupSetting_; }
    void setGroupSetting(std::shared_ptr<ZOPGroupSetting> setting);
    // Joining a group: the group's id as the link gave it.
    const std::string& groupId() const { return groupId_; }
    void setGroupId(std::string groupId) { groupId_ = std::move(groupId); }

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    const std::vector<std::string>& cities() const { return cities_; }
    const std::optional<ZOPExpress>& defaultExpress() const { return defaultExpress_; }
    const std::optional<ZOPExpress>& express() const { return express_; }
    const std::optional<ZOPGroupDetail>& groupDetail() const { return groupDetail_; }
    std::int64_t orderId() const { return payment_->orderId(); }
    const std::string& orderMd5() const { return payment_->orderMd5(); }
    const std::string& url() const { return url_; }
    std::int64_t expecttime() const { return expecttime_; }
    std::int64_t expect_end_time() const { return expect_end_time_; }
    std::int64_t service() const { return payment_->service(); }
    std::int64_t is_collection() const { return is_collection_; }
    const std::vector<ZOPFBIExpectTime>& vuzExpectTime() const { return slots_->slots(); }
    bool isShowing() const { return isShowing_; }
    std::int64_t index() const { return index_; }
    // A group another resident opened is loaded (its `create_time` is set).
    bool isJoinedGroup() const;

    ui::TableView& tableView() const { return *tableView_; }
    ui::Button& bottomButton() const { return *bottomButton_; }
    ui::Label& bottomLabel() const { return *bottomLabel_; }
    // The receiving row's "团长代收" and switch as last shown (null before the row was built).
    const std::shared_ptr<JTImageLabel>& leaderBtn() const { return leaderBtn_; }
    const std::shared_ptr<ui::Switch>& swich() const { return swich_; }
    const std::shared_ptr<ui::Control>& noticeView() const { return noticeView_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The address row's height for an address: its text in at most two lines, plus the name line.
    static double getAddressCellHeightWithModel(const ZOPExpress& express);
    // The slot sheet; without slots it asks the server for them instead.
    void chooseExpectTime();
    // The leader-collects switch changed.
    void swich(ui::Switch& sender);
    // The tip of the current mode, in a bubble beside "团长代收".
    void groupLead();
    void createTipsViewWithString(const std::string& text);
    void remove();

    // The confirm button: the checks, then the order on the server and its payment.
    void placeOrder();
    // The order number shown in the wallet's product name.
    static std::string order_md5_16WithTradeNO(const std::string& tradeNo);
    // The wallet's amount and the total: the item's group price, read from its decimal text.
    static std::string amountOf(const ZOPTeam& team);

    // The payment: the wallet is notified at the group-buy address; a paid order pops the stack and opens
    // the answer's link; an unpaid one leaves the resident on the form.
    ui::View& paymentFormView() override { return *view(); }
    ui::Button& paymentConfirmButton() override { return *bottomButton_; }
    std::string walletAmount() const override;
    std::optional<std::string> walletNotifyURL() const override;
    void paySuccess() override;
    void payFailed() override;

    // Table.
    std::int64_t numberOfSections(ui::TableView&) override { return failure_ ? 0 : 6; }
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 0.01; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::int64_t section) override;
    // Only the pay methods, the delivery time (where one is to be chosen) and the address act on a tap; the
    // other rows are not selected.
    std::optional<ui::IndexPath> willSelectRow(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

    void pickerViewDoneWithBeginDate(double beginDate, double endDate, std::int64_t index) override;

  private:
    void createView();
    void loadDefaultExpress();
    // Asks for the address again after a failure, under the loading HUD.
    void reloadDefaultExpress();
    void loadSlots();
    void loadGroup();
    // Nothing to confirm: the rows and the bottom bar give way to the failure's text.
    void showFailure(const std::string& text);
    void refreshBottom();
    void openAddress();
    void askForAddress();
    void takeNewExpress(const ZOPExpress& saved);
    void send(std::int64_t begin, std::int64_t end);
    void onPlaced(const nlohmann::json& answer, const ZOPNetAPIManager::Error& error);
    std::shared_ptr<ui::TableViewCell> receivingCell();
    std::shared_ptr<ui::TableViewCell> timeCell();
    bool isCollecting() const { return is_collection_ != 0; }
    bool isCourierAddress() const;

    std::shared_ptr<ZOPGroupSetting> groupSetting_;
    std::string groupId_;
    std::shared_ptr<ZOPTeam> team_;
    std::vector<std::string> cities_;
    std::optional<ZOPExpress> defaultExpress_;
    std::optional<ZOPExpress> express_;
    // The last request for the address failed: the resident may well have one.
    bool addressFailed_ = false;
    std::optional<ZOPGroupDetail> groupDetail_;
    // Why there is nothing to confirm, shown in the rows' place; none while there is an item.
    std::optional<std::string> failure_;
    std::shared_ptr<ZOPOrderFormPayment> payment_ = std::make_shared<ZOPOrderFormPayment>();
    std::string url_;
    std::int64_t expecttime_ = 0;
    std::int64_t expect_end_time_ = 0;
    std::int64_t is_collection_ = 0;
    std::shared_ptr<ZOPDeliverySlots> slots_ = std::make_shared<ZOPDeliverySlots>();
    bool isShowing_ = false;
    std::int64_t index_ = -1;
    std::shared_ptr<net::HttpTask> request1_;
    std::shared_ptr<net::HttpTask> request2_;
    std::shared_ptr<net::HttpTask> request3_;
    std::shared_ptr<net::HttpTask> request4_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Button> bottomButton_;
    std::shared_ptr<ui::Label> bottomLabel_;
    std::shared_ptr<JTImageLabel> leaderBtn_;
    std::shared_ptr<ui::Switch> swich_;
    std::shared_ptr<ui::Control> noticeView_;
};
