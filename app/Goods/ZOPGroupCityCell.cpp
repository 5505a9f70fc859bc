/*
 * Shows the cities of a group-buy setting in one row above a hairline. The constructor builds the
 * fixed views once; show() keeps the setting and fills the label with what citiesText() joins.
 */
#include "app/Goods/ZOPGroupCityCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPGroupBuyTexts.h"
#include "app/Model/ZOPGroupSetting.h"
#include "platform/ui/views/Screen.h"

ZOPGroupCityCell::ZOPGroupCityCell(Style style, const std::string& reuseIdentifier)
    : ZOPTypedCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    imageLabel_ = std::make_shared<JTImageLabel>(ui::Rect(10, 0, w - 20, 20));
    imageLabel_->imageView().setImage(ui::Image::named("limit_city"));
    imageLabel_->textLabel().setFont(theme::font(12));
    imageLabel_->textLabel().setTextColor(theme::darkText());
    imageLabel_->setSpace(6);
    contentView().addSubview(imageLabel_);

    auto line = lineWithWidth(w, theme::hairline());
    // The label ends at 20, so the line's bottom lands at 24, the row's kHeight.
    setNoneCeilfBottom(*line, bottom(*imageLabel_) + 4);
    contentView().addSubview(line);
}

std::string ZOPGroupCityCell::citiesText(const ZOPGroupSetting& setting) {
    std::string text;
    if (!setting.cityList.is_array()) return text;
    for (const auto& city : setting.cityList) {
        // Entries that are not text are skipped. The separator depends on the text gathered so
        // far, not on the index, so [3, "A", "B"] gives "A／B" with no leading separator.
        if (!city.is_string()) continue;
        if (!text.empty()) text += kGroupCitySeparator;
        text += city.get<std::string>();
    }
    return text;
}

void ZOPGroupCityCell::show(const std::shared_ptr<ZOPGroupSetting>& setting) {
    groupSetting_ = setting;
    // A null setting clears the label; otherwise a reused row would keep the previous cities.
    imageLabel_->textLabel().setText(setting ? citiesText(*setting) : std::string());
    imageLabel_->setNeedsLayout();
}
