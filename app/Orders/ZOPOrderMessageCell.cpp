/*
 * Shows a message under a fixed title and works out how tall the row must be for it. The
 * constructor places both labels once. After that, messageHeight measures the text for the label
 * in setOrder and for the row in RQCellHeightWithModel, so the two agree.
 */
#include "app/Orders/ZOPOrderMessageCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kMessageTop = 32;
constexpr double kBottomInset = 10;

ui::Font messageFont() {
    return theme::font(14);
}

// The label starts at 10 and leaves 10 on the right, so a 320-point screen gives 300.
double messageWidth() {
    return ui::Screen::bounds().width() - 20;
}

}  // namespace

ZOPOrderMessageCell::ZOPOrderMessageCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    topLabel_ = rq_labelWithFrame(ui::Rect(10, 10, w - 10, 16), messageFont(), theme::darkText());
    topLabel_->setText(kTitle);
    // The height of 200 holds only until setOrder fits the label to its text.
    messageDetailLabel_ =
        rq_labelWithFrame(ui::Rect(10, kMessageTop, messageWidth(), 200), messageFont(), theme::greyText());
    messageDetailLabel_->setNumberOfLines(0);
    contentView().addSubview(topLabel_);
    contentView().addSubview(messageDetailLabel_);
}

double ZOPOrderMessageCell::messageHeight(const std::string& message) {
    if (message.empty()) return 0;
    return messageFont().boundingSize(message, messageWidth()).height;
}

// With no order in the model the height is 0 + 32 + 10 = 42.
double ZOPOrderMessageCell::RQCellHeightWithModel(const std::any& model) {
    const ZOPOrder* order = orderIn(model);
    return messageHeight(order ? order->order_message : std::string()) + kMessageTop + kBottomInset;
}

void ZOPOrderMessageCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    messageDetailLabel_->setText(order->order_message);
    setHeight(*messageDetailLabel_, messageHeight(order->order_message));
}
