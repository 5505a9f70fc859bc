/*
 * Shows a shop's coupon through a ticket view found by class name in a registry, or as one line of
 * text when no such class is registered. The constructor makes the view and show fills it; both
 * ask the registry which of the two forms applies.
 */
#include "app/Goods/ZOPTeamHongBaoCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPViewClassRegistry.h"
#include "app/Model/ZOPHongBao.h"
#include "platform/ui/views/Screen.h"

namespace {

// Must equal the 60 that RQCellHeightWithModel returns, since the closing line is placed at this
// height, 10 below the ticket.
constexpr double kRowHeight = 60.0;

}  // namespace

ZOPTeamHongBaoCell::ZOPTeamHongBaoCell(Style style, const std::string& reuseIdentifier)
    : ZOPTypedCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    const ui::Rect ticket(0, 0, w, kTicketHeight);
    if (const auto* viewClass = ZOPViewClassRegistry::shared().viewClass(kTicketClass)) {
        hongbaoView_ = viewClass->make();
        hongbaoView_->setFrame(ticket);
    } else {
        // Until the ticket view is registered the row says what the ticket would: amount, threshold, state.
        hongbaoView_ = std::make_shared<ui::View>(ticket);
        hongbaoView_->setBackgroundColor(ui::Color::white());
    }
    // Created in both cases, so stateLabel() has a label to return, and hidden when the ticket
    // view does the drawing.
    stateLabel_ =
        rq_labelWithFrame(ui::Rect(10, 0, w - 20, kTicketHeight), theme::font(14), theme::priceOrange());
    stateLabel_->setHidden(ZOPViewClassRegistry::shared().viewClass(kTicketClass) != nullptr);
    hongbaoView_->addSubview(stateLabel_);
    contentView().addSubview(hongbaoView_);
    auto line = lineWithWidth(w, theme::hairline());
    setNoneCeilfBottom(*line, kRowHeight);
    contentView().addSubview(line);
}

void ZOPTeamHongBaoCell::show(const std::shared_ptr<ZOPHongBao>& hongbao) {
    hongbao_ = hongbao;
    if (!hongbao) return;
    if (const auto* viewClass = ZOPViewClassRegistry::shared().viewClass(kTicketClass)) {
        viewClass->setData(*hongbaoView_, *hongbao);
        return;
    }
    // Any value but 0 counts as claimed, and it decides both wording and colour.
    const bool obtained = hongbao->obtained != 0;
    // An amount of "5" with a threshold of 30 reads "¥ 5  满30可用  " followed by the title and
    // "立即领取" or "已领取".
    stateLabel_->setText("¥ " + hongbao->amount + "  满" + std::to_string(hongbao->threshold) + "可用  " +
                         hongbao->title + "  " + (obtained ? texts::claimed : texts::claimNow));
    stateLabel_->setTextColor(obtained ? theme::lightGreyText() : theme::priceOrange());
}
