/*
 * Draws the bar at the bottom of an item's page, with a text at the left and the buy button at the
 * right. The constructor gives the button a look for each control state, and showPurchaseState()
 * then mostly just switches the enabled and selected flags to pick one. enterCartMode() changes
 * only the normal look, so the closed looks stay the same in both modes.
 */
#include "app/Goods/ZOPTeamBottomView.h"

#include <cmath>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kBrown = theme::brown();
const ui::Color kGreen = theme::saleGreen();
const ui::Color kDisabledGrey = theme::disabledButtonGrey();
// Disabled and selected together form a state of their own, used for a sale that has not started;
// disabled alone means closed.
constexpr unsigned kDisabledSelected = ui::Disabled | ui::Selected;

}  // namespace

ZOPTeamBottomView::ZOPTeamBottomView() : ui::View(ui::Rect(0, 0, ui::Screen::bounds().width(), kHeight)) {
    const double w = ui::Screen::bounds().width();
    setBackgroundColor(ui::Color::white());
    consumeCoinLabel_ = rq_labelWithFrame(ui::Rect(10, 0, w / 5 * 3 - 10, kHeight),
                                          theme::font(w > 320 ? 14 : 12), theme::priceOrange(), 0);
    consumeCoinLabel_->setBackgroundColor(ui::Color::white());
    consumeCoinLabel_->setNumberOfLines(2);
    addSubview(consumeCoinLabel_);

    // The button takes two fifths of the width, rounded up so that no gap is left at the right
    // edge: 320 points give 128, and 414 give 166 from 165.6.
    buyLimtButton_ = std::make_shared<ui::Button>(
        ui::Rect(right(*consumeCoinLabel_), 0, std::ceil(static_cast<float>(w / 5 * 2)), kHeight));
    buyLimtButton_->setTitle(std::string(texts::buyNow), ui::Normal);
    buyLimtButton_->setTitle(std::string(texts::soldOut), ui::Disabled);
    buyLimtButton_->setTitle(std::string(texts::startingSoon), kDisabledSelected);
    buyLimtButton_->setTitleColor(kBrown, ui::Normal);
    buyLimtButton_->setTitleColor(ui::Color::white(), ui::Disabled);
    buyLimtButton_->setTitleColor(ui::Color::white(), kDisabledSelected);
    buyLimtButton_->titleLabel().setFont(theme::font(15));
    buyLimtButton_->setBackgroundImage(createImageWithColor(theme::yellow()), ui::Normal);
    buyLimtButton_->setBackgroundImage(createImageWithColor(kDisabledGrey), ui::Disabled);
    buyLimtButton_->setBackgroundImage(createImageWithColor(kGreen), kDisabledSelected);
    addSubview(buyLimtButton_);

    // Added last, so that it lies on top of the label and the button.
    auto line = lineWithWidth(w, theme::yellow());
    setTop(*line, top(*buyLimtButton_));
    addSubview(line);
}

std::optional<ui::AttributedString> ZOPTeamBottomView::savingText(const ZOPTeam& team) {
    // There is a text only when the team price is really below the market price: 8 against 10
    // gives one, 10 against 10 does not. The amount itself comes from scoreStr() and is not worked
    // out here.
    if (!(moneyFloatValue(team.team_price()) < moneyFloatValue(team.market_price()))) return std::nullopt;
    ui::TextAttributes grey;
    grey.font = theme::font(14);
    grey.color = theme::greyText();
    ui::TextAttributes orange = grey;
    orange.color = theme::priceOrange();
    ui::AttributedString text("为您节省", grey);
    text.append(ui::AttributedString(team.scoreStr(), orange));
    text.append(ui::AttributedString("元", grey));
    return text;
}

void ZOPTeamBottomView::showPurchaseState(const ZOPTeam& team, bool cartable) {
    const auto showSaving = [this, &team] {
        if (auto text = savingText(team)) {
            consumeCoinLabel_->setAttributedText(text);
        } else {
            // Clears the label, so that the saving of an item shown earlier does not stay.
            consumeCoinLabel_->setText("");
        }
    };
    // The closed cases share the plain disabled look, so the title is written anew each time.
    // Selected has to be off, or the button would take the look of a sale about to start.
    const auto closed = [this](const char* title) {
        buyLimtButton_->setTitle(std::string(title), ui::Disabled);
        buyLimtButton_->setEnabled(false);
        buyLimtButton_->setSelected(false);
        consumeCoinLabel_->setText("");
    };
    switch (ZOPResidentState::teamState(team)) {
        // Not open yet: the button cannot be pressed and has the green look, but the saving is
        // already shown.
        case 0:
            buyLimtButton_->setEnabled(false);
            buyLimtButton_->setSelected(true);
            showSaving();
            break;
        case 1:
            closed(texts::tooLate);
            break;
        case 2:
            closed(texts::soldOut);
            break;
        case 3:
            closed("暂不支持配送");
            break;
        // Every other state counts as open. For a cartable item the label's text is left as it
        // stands.
        default:
            buyLimtButton_->setEnabled(true);
            buyLimtButton_->setSelected(false);
            if (!cartable) showSaving();
            break;
    }
}

void ZOPTeamBottomView::enterCartMode(double cartButtonRight) {
    // The switch happens once and there is no way back here; later calls return at once, even with
    // another `cartButtonRight`.
    if (cartMode_) return;
    cartMode_ = true;
    setLeft(*consumeCoinLabel_, cartButtonRight + 10);
    buyLimtButton_->setTitle(std::string(texts::addToCart), ui::Normal);
    buyLimtButton_->setTitleColor(ui::Color::white(), ui::Normal);
    buyLimtButton_->setBackgroundImage(createImageWithColor(theme::priceOrange()), ui::Normal);
}
