/*
 * Lays out a timeline row in two stages: the constructor places everything at fixed frames, then
 * setLogistics() fits them to a step's text. The dot never moves, so the line above it stays as
 * built and only the text height, the time's position and the lower line change.
 * RQCellHeightWithModel() repeats the same sum without a cell, so its terms must stay equal to
 * those in setLogistics().
 */
#include "app/Orders/ZOPLogisTableViewCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Orders/ZOPLogisticsText.h"
#include "platform/ui/views/Screen.h"

namespace {

double screenWidth() {
    return ui::Screen::bounds().width();
}

}  // namespace

ZOPLogisTableViewCell::ZOPLogisTableViewCell(std::string reuseIdentifier)
    : ui::TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    using namespace ZOPLogisticsText;
    const double w = screenWidth();
    setBackgroundColor(ui::Color::white());
    setSelectionStyle(SelectionStyle::None);
    const auto grey = theme::greyText();
    // Starting at x 50, a width of w - 60 leaves 10 free on the right. The two height measurements
    // further down use the same width; a different one would wrap the text differently from its
    // measured height.
    descL_ = rq_labelWithFrame(ui::Rect(kTextX, kTextTop, w - 60, 43), theme::font(kFontSize), grey);
    descL_->setNumberOfLines(0);
    contentView().addSubview(descL_);
    // The dot's top is 12 + 5 = 17 and its bottom 29, which the lines above and below it take as
    // their ends.
    markI_ = std::make_shared<ui::View>(ui::Rect(kDotX, descL_->frame().minY() + 5, kDotSide, kDotSide));
    markI_->setBackgroundColor(theme::placeholderCyan());
    contentView().addSubview(markI_);
    timeL_ = rq_labelWithFrame(ui::Rect(kTextX, descL_->frame().maxY(), w - kTextX, kTimeHeight),
                               theme::font(kFontSize), grey);
    timeL_->setText(kTimePlaceholder);
    auto timeLine = lineWithWidth(timeL_->frame().width(), theme::hairline());
    timeLine->setFrame(
        ui::Rect(0, kTimeHeight - theme::kHairline, timeL_->frame().width(), theme::kHairline));
    timeL_->addSubview(timeLine);
    contentView().addSubview(timeL_);
    // 24 + 12 / 2 = 30: the left edge of both lines is at the dot's centre.
    const double lineX = markI_->frame().midX();
    topLine_ = lineWithHeight(markI_->frame().minY(), theme::hairline());
    topLine_->setFrame(ui::Rect(lineX, 0, theme::kHairline, markI_->frame().minY()));
    contentView().addSubview(topLine_);
    const double below = kRQDefaultViewHeight - markI_->frame().maxY();
    bottomLine_ = lineWithHeight(below, theme::hairline());
    bottomLine_->setFrame(ui::Rect(lineX, markI_->frame().maxY(), theme::kHairline, below));
    contentView().addSubview(bottomLine_);
}

void ZOPLogisTableViewCell::setLogistics(const ZOPLogisticsDetail& logistics) {
    using namespace ZOPLogisticsText;
    logistics_ = logistics;
    descL_->setText(logistics.operateDetail);
    ui::Rect desc = descL_->frame();
    // The order matters: the time's top comes from the new text frame, and the lower line's height
    // from both. Each value is computed afresh, so a reused cell carries nothing over from its
    // former step.
    desc.size.height = heightOf(logistics.operateDetail, screenWidth() - 60);
    descL_->setFrame(desc);
    ui::Rect time = timeL_->frame();
    time.origin.y = desc.maxY();
    timeL_->setFrame(time);
    timeL_->setText(LWDateUtil::dateStringYMDHMSWithSeconds(logistics.operateTime));
    ui::Rect line = bottomLine_->frame();
    // This is the row height less the dot's bottom, so the line ends at the row's lower edge. A
    // text 26 high gives 26 + 35 + 12 - 29 = 44 in a row of 73.
    line.size.height = desc.height() + time.height() + kTextTop - markI_->frame().maxY();
    bottomLine_->setFrame(line);
}

double ZOPLogisTableViewCell::RQCellHeightWithModel(const std::any& model) {
    // The pointer form of any_cast gives null for another type instead of throwing; the text is
    // then empty and the height 0 + 12 + 35 = 47.
    const auto* step = std::any_cast<ZOPLogisticsDetail>(&model);
    const std::string text = step ? step->operateDetail : std::string();
    return ZOPLogisticsText::heightOf(text, screenWidth() - 60) + kTextTop + ZOPLogisticsText::kTimeHeight;
}
