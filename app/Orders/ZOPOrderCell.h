#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Orders/ZOPOrderBaseCell.h"
#include "app/Shared/ZOPShopCarOrderTableTeamsView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Label.h"

// What one of a row's two buttons asks of the list's screen.
enum class ZOPOrderCellAction { None, Pay, Cancel, Steward, Sign, Evaluation, Partner, Consume, Express };

// The part every order row shares: the item lines, the state and total, the consumption-code row, the two
// action buttons (the code row and the button row take the same place; a row shows at most one) and the grey
// gap under the last shown row. A button's tag is the state code of the order the row was laid out for, and
// the tag alone, with the order's kind, decides what a tap asks for.
class ZOPOrderCell : public ZOPOrderBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderCell";
    static constexpr double kStateHeight = 44;
    static constexpr double kRowHeight = 51;
    static constexpr double kGapHeight = 12;
    static constexpr const char* kTotalText = "合计: ";

    explicit ZOPOrderCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // What the left and right buttons ask for with the tag `stateCode`, for the order's kind.
    static ZOPOrderCellAction leftActionFor(std::int64_t stateCode, const ZOPOrder& order);
    static ZOPOrderCellAction rightActionFor(std::int64_t stateCode, const ZOPOrder& order);
    // A button's title for the action; empty for none.
    static const char* titleOf(ZOPOrderCellAction action);
    // "合计: " and "¥<price>" in two sizes.
    static ui::AttributedString totalText(const ZOPOrder& order);

    void setOrder(std::shared_ptr<ZOPOrder> order) override;

    // The buttons' actions; the sender's tag is the state code of the layout.
    void leftButton(const ui::Button& sender);
    void rigthButton(const ui::Button& sender);
    // Gives a button its title and colours.
    static void createButton(ui::Button& button, const std::string& title, const ui::Color& titleColor,
                             const ui::Color& borderColor);

    ZOPShopCarOrderTableTeamsView& teamViews() const { return *teamViews_; }
    ui::View& stateView() const { return *stateView_; }
    ui::Label& state() const { return *state_; }
    ui::Label& allMoney() const { return *allMoney_; }
    ui::View& lableView() const { return *lableView_; }
    ui::Label& consumeCode() const { return *consumeCode_; }
    ui::Label& time() const { return *time_; }
    ui::View& buttonView() const { return *buttonView_; }
    ui::Button& leftButton() const { return *leftButton_; }
    ui::Button& rigthButton() const { return *rigthButton_; }
    ui::View& speaceView() const { return *speaceView_; }

  protected:
    static ui::Color greyButtonColor();
    // Shows the button row with the buttons for the order's state (a left action of none hides the left
    // button), or hides it; the gap follows the last shown row.
    void showButtons(bool shown);
    void showCodeRow(bool shown);

  private:
    void send(ZOPOrderCellAction action);
    void placeGap();

    std::shared_ptr<ZOPShopCarOrderTableTeamsView> teamViews_;
    std::shared_ptr<ui::View> stateView_;
    std::shared_ptr<ui::Label> state_;
    std::shared_ptr<ui::Label> allMoney_;
    std::shared_ptr<ui::View> lableView_;
    std::shared_ptr<ui::Label> consumeCode_;
    std::shared_ptr<ui::Label> time_;
    std::shared_ptr<ui::View> buttonView_;
    std::shared_ptr<ui::Button> leftButton_;
    std::shared_ptr<ui::Button> rigthButton_;
    std::shared_ptr<ui::View> speaceView_;
};
