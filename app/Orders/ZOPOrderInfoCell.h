/*
 * Declares a reusable cell whose height can be worked out without building one. A table asks
 * `RQCellHeightWithModel` for the height, and `setOrder` then lays the cell out by the same height
 * constants and the same tests on the order. Most views last as long as the cell and are only
 * moved, hidden or refilled; the bar's buttons are made anew for each order.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "app/Orders/ZOPOrderInfoButtons.h"
#include "app/Shared/ZOPShopCarOrderTableTeamsView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// The order's main block: the shop header (with the complaint button), the item lines, the money rows and the
// bar of action buttons. Every button only reports to the delegate; the screen runs the action.
class ZOPOrderInfoCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderInfoCell";
    static constexpr const char* kArrowImage = "icon_right_more";
    static constexpr const char* kComplaintImage = "icon_complaint";
    static constexpr const char* kComplaintTitle = "投诉";
    static constexpr const char* kComplainedTitle = "已投诉";
    static constexpr const char* kGroupBuyTitle = "邻里团";
    static constexpr const char* kPaidTitle = "实际付款";
    // Both the layout and `heightFor` use these three heights, so a new value reaches the two
    // together.
    static constexpr double kHeaderHeight = 56;
    static constexpr double kMoneyRowHeight = 35;
    // Has to hold the buttons' 12 points of top space and 36 of height; 11 remain below.
    static constexpr double kBarHeight = 59;

    explicit ZOPOrderInfoCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    // Also hands the delegate to the item lines, which reach it on a tap (set it after the order).
    void setDelegate(std::weak_ptr<ZOPOrderBaseCellDelegate> delegate) override;
    static double RQCellHeightWithModel(const std::any& model);
    // Expects the cell at the full screen width, like the layout, and counts only the parts the
    // order shows.
    static double heightFor(const ZOPOrder& order);

    // The amount texts of the money rows.
    static std::string couponText(const ZOPOrder& order);
    // Gives the word for free delivery when the fee is not above zero.
    static std::string feeText(const ZOPOrder& order);
    static std::string paidText(const ZOPOrder& order);

    ui::Button& shopNameBtn() const { return *shopNameBtn_; }
    ui::ImageView& accessory() const { return *accessory_; }
    ui::Label& shopNameL() const { return *shopNameL_; }
    ui::Button& complaintBtn() const { return *complaintBtn_; }
    ZOPShopCarOrderTableTeamsView& teamViews() const { return *teamViews_; }
    ui::View& hongbaoView() const { return *hongbaoView_; }
    ui::Label& hongbaoL() const { return *hongbaoL_; }
    ui::View& peisongfeiView() const { return *peisongfeiView_; }
    ui::Label& peisongfeiL() const { return *peisongfeiL_; }
    ui::View& priceView() const { return *priceView_; }
    ui::Label& priceL() const { return *priceL_; }
    ui::View& bottomView() const { return *bottomView_; }
    // The bar's buttons, left to right.
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }

  private:
    // Creates a row, adds it to the cell and puts its amount label into `amount`, replacing what
    // was there.
    std::shared_ptr<ui::View> moneyRow(const char* title, const ui::Color& left, const ui::Color& right,
                                       bool showLine, std::shared_ptr<ui::Label>& amount);
    // Sets the name, the arrow and the complaint button together, since the room for one depends
    // on the others.
    void createShopNameLabeleWithOrder(const ZOPOrder& order);
    void creatBottomViewButtonsWithOrder(const ZOPOrder& order);
    // The frame is in the bar's coordinates; the caller adds the button to the bar and to
    // `buttons_`.
    std::shared_ptr<ui::Button> createBtnWithFrame(const ui::Rect& frame, ZOPOrderAction action);
    // Does nothing without a live delegate or an order.
    void perform(ZOPOrderAction action);
    void showPartnerOrVUZ();
    void complaintShop();

    // Holds the arrow and the name as its children, so narrowing it does not move them; they are
    // placed again after each change of width.
    std::shared_ptr<ui::Button> shopNameBtn_;
    std::shared_ptr<ui::ImageView> accessory_;
    std::shared_ptr<ui::Label> shopNameL_;
    std::shared_ptr<ui::Button> complaintBtn_;
    std::shared_ptr<ZOPShopCarOrderTableTeamsView> teamViews_;
    std::shared_ptr<ui::View> hongbaoView_;
    std::shared_ptr<ui::Label> hongbaoL_;
    std::shared_ptr<ui::View> peisongfeiView_;
    std::shared_ptr<ui::Label> peisongfeiL_;
    std::shared_ptr<ui::View> priceView_;
    std::shared_ptr<ui::Label> priceL_;
    std::shared_ptr<ui::View> bottomView_;
    // Emptied and refilled with the bar, so a button taken from it belongs to the current order
    // only.
    std::vector<std::shared_ptr<ui::Button>> buttons_;
};
