/*
 * Shows one logistics step as a text of varying height, its time right below and an arrow centred
 * beside them. `setData` stacks the views from the measured text, and `RQCellHeightWithModel`
 * measures the same text at the same width for the table. The two agree only while `textWidth`
 * matches the width the constructor gives the text label.
 */
#include "app/Orders/ZOPOrderLogisticsCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Orders/ZOPLogisticsText.h"
#include "platform/ui/views/Screen.h"

double ZOPOrderLogisticsCell::textWidth() {
    const double arrow = ui::Image::named(kArrowImage).size().width;
    // Takes off the arrow with its right inset, and one text inset on each side of the text.
    return ui::Screen::bounds().width() - kArrowRightInset - arrow - 2 * kTextInset;
}

ZOPOrderLogisticsCell::ZOPOrderLogisticsCell(std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(Style::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const ui::Image arrow = ui::Image::named(kArrowImage);
    accessory_ = std::make_shared<ui::ImageView>(arrow);
    ui::Rect frame(ui::Point(), arrow.size());
    frame.origin.x = ui::Screen::bounds().width() - kArrowRightInset - frame.width();
    accessory_->setFrame(frame);
    contentView().addSubview(accessory_);
    // The same width as `textWidth`; the height of 40 only lasts until `setData` measures a text.
    descL_ = rq_labelWithFrame(ui::Rect(kTextInset, kTextInset, frame.minX() - 2 * kTextInset, 40),
                               theme::font(14), theme::logisticsGreen());
    contentView().addSubview(descL_);
    timeL_ = rq_labelWithFrame(
        ui::Rect(kTextInset, descL_->frame().maxY(), descL_->frame().width(), ZOPLogisticsText::kTimeHeight),
        theme::font(ZOPLogisticsText::kFontSize), theme::greyText());
    contentView().addSubview(timeL_);
}

void ZOPOrderLogisticsCell::setData(const std::any& data) {
    ZOPBaseTableViewCell::setData(data);
    const auto* step = std::any_cast<ZOPLogisticsDetail>(&data);
    // Data of another type leaves the step and the texts shown before as they are.
    if (!step) return;
    logistics_ = *step;
    descL_->setText(step->operateDetail);
    ui::Rect desc = descL_->frame();
    // The height comes first, because the time's position and the arrow's centre both follow from
    // it.
    desc.size.height = ZOPLogisticsText::heightOf(step->operateDetail, desc.width());
    descL_->setFrame(desc);
    ui::Rect time = timeL_->frame();
    time.origin.y = desc.maxY();
    timeL_->setFrame(time);
    timeL_->setText(LWDateUtil::dateStringYMDHMSWithSeconds(step->operateTime));
    ui::Rect arrow = accessory_->frame();
    // The sum in brackets is the row's full height, as in `RQCellHeightWithModel`. A row 80 high
    // with an arrow 14 high puts the arrow at 40 - 7 = 33.
    arrow.origin.y = (desc.height() + time.height() + kTextInset) / 2 - arrow.height() / 2;
    accessory_->setFrame(arrow);
}

double ZOPOrderLogisticsCell::RQCellHeightWithModel(const std::any& model) {
    const auto* step = std::any_cast<ZOPLogisticsDetail>(&model);
    // A model without a step is measured as an empty text, so the row still has room for the inset
    // and the time.
    const std::string text = step ? step->operateDetail : std::string();
    return ZOPLogisticsText::heightOf(text, textWidth()) + kTextInset + ZOPLogisticsText::kTimeHeight;
}
