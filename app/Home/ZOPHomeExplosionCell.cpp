/*
 * Shows a banner's deals as a carousel under a title. The constructor builds the title, its side
 * lines and the carousel once; show then replaces the title and the entries for each new banner.
 * Each deal travels inside an entry's userInfo, from which the tap block takes it back and hands
 * it to the cell's delegate.
 */
#include "app/Home/ZOPHomeExplosionCell.h"

#include <string>

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Widgets/RQScrollViewItem.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Home/ZOPHomeCollectionCell.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/views/Screen.h"

ZOPHomeExplosionCell::ZOPHomeExplosionCell(Style style, std::string reuseIdentifier)
    : ZOPTypedCell(style, std::move(reuseIdentifier)) {
    const double w = ui::Screen::bounds().width();
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    titleL_ = rq_labelWithFrame(ui::Rect(0, 0, w, 30), theme::font(13), theme::greyText(), 1);
    titleL_->setText(kDefaultTitle);
    for (const bool left : {true, false}) {
        // At a width of 375 each line is 137.5 long, from 10 to 147.5 and from 227.5 to 365, which
        // leaves 80 points in the middle for the title.
        auto line = lineWithWidth((w - 100) / 2, theme::hairline());
        if (left) {
            setLeft(*line, 10);
        } else {
            setRight(*line, w - 10);
        }
        setTop(*line, 15);
        titleL_->addSubview(line);
    }
    contentView().addSubview(titleL_);
    // The title's 30 points and these 100 make up the 130 that RQCellHeightWithModel returns, so
    // change them together.
    autoScrollView_ = std::make_shared<RQAutoScrollView>(
        ui::Rect(0, 30, w, 100), [] { return std::make_shared<ZOPHomeCollectionCell>(); },
        RQIdentifier<ZOPHomeCollectionCell>());
    autoScrollView_->pageControl().setCurrentPageIndicatorTintColor(theme::barYellow());
    // The carousel belongs to the cell, so its block never outlives the cell.
    autoScrollView_->setItemSelectedBlock([this](const std::shared_ptr<RQScrollViewItem>& item) {
        // The cast must name the exact type that show stores, a shared pointer to the item; with
        // another type it gives null and the tap is ignored.
        const auto* team = item ? std::any_cast<std::shared_ptr<ZOPTeam>>(&item->userInfo) : nullptr;
        if (team && *team && delegate()) delegate()->homeCellShowTeam(*team);
    });
    contentView().addSubview(autoScrollView_);
}

void ZOPHomeExplosionCell::show(const std::shared_ptr<ZOPBanner>& banner) {
    recomend_ = banner;
    titleL_->setText(banner && !banner->title.empty() ? banner->title : kDefaultTitle);
    // Scrolling is off while the entries are replaced and starts again once the new ones are in
    // place.
    autoScrollView_->setAutoScrolling(false);
    RQAutoScrollView::Items items;
    // A null banner gives an empty carousel under the default title.
    if (banner) {
        for (std::size_t i = 0; i < banner->teams.size(); ++i) {
            auto item = std::make_shared<RQScrollViewItem>();
            item->title = std::to_string(i);
            item->userInfo = banner->teams[i];
            items.push_back(std::move(item));
        }
    }
    autoScrollView_->setImageItems(std::move(items));
    autoScrollView_->setAutoScrolling(true);
}
