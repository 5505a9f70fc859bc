/*
 * Shows the order's coupon on the left and its state text on the right, in two labels made once
 * and refilled by setOrder. setOrder dereferences the order, so it must not be null; setData in
 * the base passes on no null pointer.
 */
#include "app/Orders/ZOPOrderCodeCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "platform/ui/views/Screen.h"

ZOPOrderCodeCell::ZOPOrderCodeCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    // On a narrow screen the state text gets no room (a width below zero counts as zero).
    leftL_ = rq_labelWithFrame(ui::Rect(10, 0, 300, kHeight), theme::font(14), theme::darkText());
    // Ends 10 points before the right edge: W 390 leaves a width of 70, while W 320 or less gives
    // 0.
    rightL_ = rq_labelWithFrame(ui::Rect(310, 0, std::max(0.0, w - 320), kHeight), theme::font(14),
                                theme::greyText(), 2);
    contentView().addSubview(leftL_);
    contentView().addSubview(rightL_);
}

ui::AttributedString ZOPOrderCodeCell::codeText(const std::string& code) {
    ui::TextAttributes title;
    title.font = theme::font(15);
    title.color = theme::darkText();
    ui::AttributedString text(texts::codeLead, title);
    // Copied from the title's attributes, so the code keeps the same font and differs only in
    // colour.
    ui::TextAttributes codeLook = title;
    codeLook.color = theme::priceOrange();
    text.append(ui::AttributedString(code, codeLook));
    return text;
}

void ZOPOrderCodeCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    leftL_->setAttributedText(codeText(order->coupon));
    rightL_->setText(order->orderStr());
}
