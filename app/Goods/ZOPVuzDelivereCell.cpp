/*
 * Lays out the delivery row once and refills it whenever data arrives. currentPlaceRow takes the
 * place from the settings and packs it by value into a cell model; setData unpacks it by type,
 * writes the text and settles whether the tag shows, which in turn fixes the text's width.
 */
#include "app/Goods/ZOPVuzDelivereCell.h"

#include <cstdint>

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPSaleRowTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"
#include "platform/ui/views/Screen.h"

ZOPVuzDelivereCell::ZOPVuzDelivereCell(Style style, const std::string& reuseIdentifier)
    : ZOPBaseTableViewCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    const double w = ui::Screen::bounds().width();
    auto& content = contentView();

    toLable_ = rq_labelWithFrame(ui::Rect(10, 0, 50, kHeight), theme::boldFont(14), theme::greyText());
    toLable_->setText(kDeliverToText);
    content.addSubview(toLable_);

    // The row is built from the right: the arrow must stand before the tag can go 3 points left of
    // it, and the text label then takes what remains.
    accessory_ = std::make_shared<ui::ImageView>(ui::Image::named("icon_right_more"));
    setRight(*accessory_, w - 7);
    setCenterY(*accessory_, kHeight / 2);
    content.addSubview(accessory_);

    delivereL_ = std::make_shared<ZOPCoinLabel>(ui::Rect(0, 0, 40, 13));
    delivereL_->setText(texts::stewardDelivery);
    setRight(*delivereL_, left(*accessory_) - 3);
    setCenterY(*delivereL_, centerY(*accessory_));
    content.addSubview(delivereL_);

    expressLabel_ =
        rq_labelWithFrame(ui::Rect(right(*toLable_), 0, left(*delivereL_) - right(*toLable_), kHeight),
                          theme::font(14), theme::greyText());
    content.addSubview(expressLabel_);

    content.addSubview(lineWithWidth(w, theme::hairline()));
    auto bottomLine = lineWithWidth(w, theme::hairline());
    setNoneCeilfBottom(*bottomLine, kHeight);
    content.addSubview(bottomLine);
}

void ZOPVuzDelivereCell::setData(const std::any& data) {
    ZOPBaseTableViewCell::setData(data);
    // Stays 0 for data of neither type, because the pointer form of any_cast yields null instead
    // of throwing.
    std::int64_t courier = 0;
    if (const auto* express = std::any_cast<ZOPExpress>(&data)) {
        expressLabel_->setText(express->express);
        courier = express->poiInfo.is_express;
    } else if (const auto* poi = std::any_cast<ZOPPoi>(&data)) {
        expressLabel_->setText(poi->name);
        courier = poi->is_express;
    } else {
        expressLabel_->setText("");
    }
    delivereL_->setHidden(courier != 0);
    // A hidden tag keeps its frame, so the width has to name the arrow as the limit. The text
    // starts at 60 (10 + 50); setting the width on each call keeps a reused cell from running
    // under a tag shown again.
    setWidth(*expressLabel_, (courier != 0 ? left(*accessory_) : left(*delivereL_)) - right(*toLable_));
}

ZOPCellModel ZOPVuzDelivereCell::currentPlaceRow(ZOPCellModel::TapBlock tap) {
    const auto& settings = ZOPSettings::sharedInstance();
    std::any place;
    // The address wins when both are set; with neither, the any stays empty and setData clears the
    // text.
    if (const auto express = settings.express()) {
        place = *express;
    } else if (const auto poi = settings.poi()) {
        place = *poi;
    }
    return ZOPCellModel::ofClass<ZOPVuzDelivereCell>(std::move(place), std::move(tap));
}
