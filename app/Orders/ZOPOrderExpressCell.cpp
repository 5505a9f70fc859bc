/*
 * Builds the row once, at the screen's width, then only swaps the text of three labels when an
 * order arrives. The strip and the title in front of the name do not depend on the order.
 */
#include "app/Orders/ZOPOrderExpressCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

ZOPOrderExpressCell::ZOPOrderExpressCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    auto strip = std::make_shared<ui::ImageView>(ui::Image::named(kStripImage));
    strip->setFrame(ui::Rect(0, 0, w, 3));
    strip->setContentMode(ui::ContentMode::ScaleAspectFill);
    // The image fills the 3-point strip by its aspect ratio, so what overflows is clipped and
    // cannot cover the labels below.
    strip->setClipsToBounds(true);
    contentView().addSubview(strip);
    const ui::Font font = theme::font(14);
    const ui::Color grey = theme::darkText();
    const ui::Color lightGrey = theme::greyText();
    auto title = rq_labelWithFrame(ui::Rect(10, 22, 60, 18), font, grey);
    title->setText(texts::receiverLead);
    contentView().addSubview(title);
    nameL_ = rq_labelWithFrame(ui::Rect(70, 22, 100, 18), font, grey);
    // On a 375-point screen this runs from 265 to 365, clear of the name, which ends at 170.
    mobileL_ = rq_labelWithFrame(ui::Rect(w - 110, 22, 100, 18), font, lightGrey);
    addressL_ = rq_labelWithFrame(ui::Rect(10, 50, w - 20, 16), font, lightGrey);
    addressL_->setNumberOfLines(1);
    for (const auto& label : {nameL_, mobileL_, addressL_}) contentView().addSubview(label);
}

void ZOPOrderExpressCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    const auto& express = order->express;
    // An order without a delivery address writes empty strings, so a reused row does not keep the
    // receiver of the order before.
    nameL_->setText(express ? express->name : std::string());
    mobileL_->setText(express ? express->mobile : std::string());
    addressL_->setText(express ? express->express : std::string());
}
