/*
 * Shows the banners of a list as tiles that scroll sideways inside one table row. show() stores
 * the shared list and reloads the collection view, which then asks this cell for the count and the
 * tiles; a tap goes back to the row's delegate as the banner at that index. The row and tile sizes
 * scale with the screen width.
 */
#include "app/Home/ZOPHomeCategoryCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Home/ZOPHomeCategoryCollectionCell.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/views/Screen.h"

namespace {

double scale() {
    return ui::Screen::bounds().width() / 375.0;
}

}  // namespace

double ZOPHomeCategoryCell::RQCellHeightWithModel(const std::any&) {
    // 100 on a 375-wide screen; a width of 414 gives 110.4, rounded up to 111.
    return ceilToPoint(scale() * 100);
}

ui::Size ZOPHomeCategoryCell::itemSize() {
    // 150 by 80 on a 375-wide screen. Two tiles one above the other would need 160, more than the
    // row's 100, so they run in a single line.
    return ui::Size(ceilToPoint(scale() * 150), ceilToPoint(scale() * 80));
}

ZOPHomeCategoryCell::ZOPHomeCategoryCell(Style style, std::string reuseIdentifier)
    : ZOPTypedCell(style, std::move(reuseIdentifier)) {
    const double width = ui::Screen::bounds().width();
    // The model is ignored, so an empty one will do. Using the same function as the table keeps
    // the collection view and the bottom line matched to the row's real height.
    const double height = RQCellHeightWithModel({});
    setSelectionStyle(SelectionStyle::None);
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    layout->setSectionInset(ui::EdgeInsets(0, 5, 0, 5));
    layout->setItemSize(itemSize());
    layout->setMinimumInteritemSpacing(10);
    collectionView_ = std::make_shared<ui::CollectionView>(ui::Rect(0, 0, width, height), layout);
    collectionView_->setBackgroundColor(ui::Color::white());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->registerCell(RQIdentifier<ZOPHomeCategoryCollectionCell>(), [] {
        return std::make_shared<ZOPHomeCategoryCollectionCell>(ui::Rect(ui::Point(), itemSize()));
    });
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    contentView().addSubview(collectionView_);
    contentView().addSubview(lineWithWidth(width, theme::hairline()));
    auto bottomLine = lineWithWidth(width, theme::hairline());
    setNoneCeilfBottom(*bottomLine, height);
    contentView().addSubview(bottomLine);
}

// The shared pointer keeps the list alive while the row shows it. It must be stored before the
// reload, because the data source methods read it.
void ZOPHomeCategoryCell::show(const ZOPBannerList& list) {
    vuzCategories_ = list;
    collectionView_->reloadData();
}

std::int64_t ZOPHomeCategoryCell::numberOfItems(ui::CollectionView&, std::int64_t) {
    // A null list counts as no items, so cellForItem() has no index to be asked for and can use
    // the list without a check.
    return vuzCategories_ ? static_cast<std::int64_t>(vuzCategories_->size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> ZOPHomeCategoryCell::cellForItem(ui::CollectionView& view,
                                                                         const ui::IndexPath& path) {
    auto cell = view.dequeueReusableCell(RQIdentifier<ZOPHomeCategoryCollectionCell>(), path);
    if (auto* tile = dynamic_cast<ZOPHomeCategoryCollectionCell*>(cell.get())) {
        tile->setBanner((*vuzCategories_)[static_cast<std::size_t>(path.row)]);
    }
    return cell;
}

void ZOPHomeCategoryCell::didSelectItem(ui::CollectionView&, const ui::IndexPath& path) {
    // Checked against the list held now, so a tap with an index outside it is ignored.
    if (!vuzCategories_ || path.row < 0 || static_cast<std::size_t>(path.row) >= vuzCategories_->size())
        return;
    if (delegate()) delegate()->bannerViewTap((*vuzCategories_)[static_cast<std::size_t>(path.row)]);
}
