/*
 * Draws a slot as one label in a bordered tile. setTime changes only the text and setPicked only
 * the colours and the accessibility state, so a reused tile needs both calls.
 */
#include "app/Shared/ZOPSelectDateViewCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"

namespace {

// The same 120 x 40 as the item size in the sheet's grid layout.
constexpr double kTileWidth = 120.0;
constexpr double kTileHeight = 40.0;

}  // namespace

ZOPSelectDateViewCell::ZOPSelectDateViewCell()
    : ui::CollectionViewCell(ui::Rect(0, 0, kTileWidth, kTileHeight)) {
    contentView().layer().setCornerRadius(4);
    contentView().layer().setBorderWidth(0.5);
    textLabel_ = rq_labelWithFrame(ui::Rect(0, 0, kTileWidth, kTileHeight), theme::font(16), std::nullopt, 1);
    contentView().addSubview(textLabel_);
    // The label was made without a colour; this gives it and the border their first ones.
    setPicked(false);
}

void ZOPSelectDateViewCell::setTime(const ZOPFBIExpectTime& time) {
    time_ = time;
    textLabel_->setText(LWDateUtil::dateStringHMWithSeconds(time.begin_time) + "~" +
                        LWDateUtil::dateStringHMWithSeconds(time.end_time));
}

void ZOPSelectDateViewCell::setPicked(bool picked) {
    picked_ = picked;
    // When picked, border and text share this colour; otherwise the text takes its own grey.
    const ui::Color color = picked ? theme::priceOrange() : theme::softLine();
    contentView().layer().setBorderColor(color);
    textLabel_->setTextColor(picked ? color : theme::greyText());
    ui::setAccessibilityChoice(*this, picked);
}
