/*
 * Extends the coupon card with a bar below it, which is coloured anew for each coupon the cell is
 * given.
 */
#include "app/Shared/ZOPInputHongBaoCell.h"

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Screen.h"

namespace {
constexpr double kBarHeight = 34.0;
}  // namespace

ZOPInputHongBaoCell::ZOPInputHongBaoCell(const std::string& reuseIdentifier)
    : ZOPRedEnvelopeCell(reuseIdentifier) {
    const double width = ui::Screen::bounds().width();
    useLabel_ = std::make_shared<ui::Label>(ui::Rect(20, kCardHeight, width - 40, kBarHeight));
    useLabel_->setText("立即使用>");
    useLabel_->setFont(theme::font(14));
    useLabel_->setTextColor(ui::Color::white());
    useLabel_->setTextAlignment(ui::TextAlignment::Center);
    useLabel_->setBackgroundColor(theme::priceOrange());
    contentView().addSubview(useLabel_);
}

void ZOPInputHongBaoCell::setHongBao(const ZOPHongBao& hongBao) {
    ZOPRedEnvelopeCell::setHongBao(hongBao);
    // Comes after the base class has filled the card, so the cover ends up hidden whatever that
    // call did to it.
    coverView().setHidden(true);
    // Set in both cases, because a reused cell still has the previous coupon's colour.
    useLabel_->setBackgroundColor(hongBao.type == 1 ? theme::red() : theme::priceOrange());
}
