/*
 * Shows one second-level category as a list with a section per child, under a bar that follows the
 * list. loadData fetches the category, categoryAnswered parses it and setCategory rebuilds bar and
 * list. If only the top category's id is known, loadTopCategory picks its first child; if only the
 * category is known, its parent is loaded afterwards for the picker. The picker's choice comes
 * back through selecetCategoryWithTopCategory, which either reloads or just moves the bar. The
 * data source methods read category_, so a change there must be followed by reloadData.
 */
#include "app/FlashSale/ZOPVuzSubCategoryViewController.h"

#include "app/FlashSale/ZOPFBICategorySelectedView.h"
#include "app/FlashSale/ZOPFBIGoodsCells.h"
#include "app/FlashSale/ZOPFBIPageRoads.h"
#include "app/FlashSale/ZOPFBISectionHeadView.h"
#include "app/FlashSale/ZOPFBISectionTop.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPFBICategoryDetail.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/Guard.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/views/Screen.h"

ZOPVuzSubCategoryViewController::ZOPVuzSubCategoryViewController() = default;

ZOPVuzSubCategoryViewController::~ZOPVuzSubCategoryViewController() = default;

void ZOPVuzSubCategoryViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    setupView();
    shopCarButton_ = std::make_shared<ZOPShopCarButton>(ui::Point(kCartMargin, 0), false);
    shopCarButton_->addAction(ui::TouchUpInside,
                              core::guard(weak_from_this(), [this](ui::Control&) { goToShopCar(); }));
    view()->addSubview(shopCarButton_);
    // With no category id this first call just stops the spinners; the top category's answer then
    // starts the real load.
    loadData();
    if (!topCategory_ && topCategoryId_ != 0) loadTopCategory();
}

void ZOPVuzSubCategoryViewController::setupView() {
    // Built before the bar, which takes it in its constructor.
    collectionView_ = std::make_shared<ui::CollectionView>(view()->bounds(),
                                                           std::make_shared<ui::CollectionViewFlowLayout>());
    headBar_ = std::make_shared<ZOPFBICategoryBar>(
        collectionView_, kThirdLevelEvent, core::guard(weak_from_this(), [this] { chooseCategory(); }));
    view()->addSubview(headBar_);
    collectionView_->setBackgroundColor(theme::background());
    ZOPFBIGoodsCells::registerIn(*collectionView_);
    collectionView_->registerSupplementaryView(ui::CollectionView::kSectionHeader,
                                               RQIdentifier<ZOPFBISectionHeadView>(),
                                               [] { return std::make_shared<ZOPFBISectionHeadView>(); });
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    refreshHeader_ =
        ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] { loadData(); }));
    collectionView_->addSubview(refreshHeader_);
    // The block is empty because one answer brings the whole category; there is no next page to
    // fetch.
    refreshFooter_ = ZOPRefershFooter::footerWithRefreshingBlock([] {});
    collectionView_->addSubview(refreshFooter_);
    view()->addSubview(collectionView_);
}

void ZOPVuzSubCategoryViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const double w = ui::Screen::bounds().width();
    // The bar is placed first, as its bottom edge decides where the list starts: at 44 in a view
    // 568 high, the list gets 524.
    headBar_->placeSegment(w);
    const double h = view()->bounds().height();
    setBottom(*shopCarButton_, h - kCartMargin);
    const double top = bottom(*headBar_);
    collectionView_->setFrame(ui::Rect(0, top, w, h - top));
}

// --- Loading ---

void ZOPVuzSubCategoryViewController::loadData() {
    if (categoryId_ == 0) {
        // Nothing to ask for (the top category is not known yet): a pull-down must not keep spinning.
        refreshHeader_->endRefreshing();
        refreshFooter_->endRefreshing();
        return;
    }
    // A first load or a change of category shows no overlay from here; only a pull-down does.
    if (refreshHeader_->isRefreshing()) hudPostLoading(*view(), texts::loading);
    request_.send(
        weak_from_this(),
        [&](auto done) {
            return ZOPNetAPIManager::sharedManager().getSecCategoryInfoWithCategoryId(categoryId_,
                                                                                      std::move(done));
        },
        [this](const nlohmann::json& data, const ZOPNetAPIManager::Error& error) {
            categoryAnswered(data, error);
        });
}

void ZOPVuzSubCategoryViewController::categoryAnswered(const nlohmann::json& data,
                                                       const ZOPNetAPIManager::Error& error) {
    // Overlay and spinners end before the checks, so a failed answer does not leave them running;
    // it keeps the goods already shown.
    hudCleanUp(*view());
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshingWithNoMoreData();
    if (error || !data.is_object()) return;
    const auto categoryJson = data.find("category");
    if (categoryJson == data.end() || !categoryJson->is_object()) return;
    auto loaded = ZOPCategory::sharedFromJSON(*categoryJson);
    if (!loaded) return;
    setCategory(loaded);
    // An answer without a shop keeps the former partner.
    if (const auto shop = data.find("partner"); shop != data.end() && shop->is_object()) {
        partner_ = ZOPPartner::sharedFromJSON(*shop);
    }
    // Opened by category id alone, the page learns its top category from the parent id. Storing
    // the id keeps later answers from asking again.
    if (!topCategory_ && topCategoryId_ == 0) {
        topCategoryId_ = loaded->parent_id;
        loadTopCategory();
    }
    setTitle(loaded->name);
}

void ZOPVuzSubCategoryViewController::loadTopCategory() {
    hudPostLoading(*view(), texts::loading);
    // Uses its own request object, apart from loadData's, as both can be under way at once.
    topCategoryRequest_.send(
        weak_from_this(),
        [&](auto done) {
            return ZOPNetAPIManager::sharedManager().categoryTeamWithCategoryId(topCategoryId_, 0, 0,
                                                                                std::move(done));
        },
        [this](const std::optional<ZOPFBICategoryDetail>& detail, const ZOPNetAPIManager::Error&) {
            hudCleanUp(*view());
            if (!detail || !detail->category) return;
            topCategory_ = detail->category;
            // No category was asked for, so the first child is taken. An empty list or a null
            // first child ends here, and the page stays without goods.
            if (categoryId_ == 0) {
                if (topCategory_->sub.empty() || !topCategory_->sub.front()) return;
                categoryId_ = topCategory_->sub.front()->id;
                loadData();
            }
        });
}

// --- Head ---

void ZOPVuzSubCategoryViewController::setCategory(std::shared_ptr<ZOPCategory> category) {
    category_ = std::move(category);
    // One branch makes a temporary, so the whole expression is a temporary copy, which the
    // reference keeps alive to the end of the method.
    const auto& children = category_ ? category_->sub : std::vector<std::shared_ptr<ZOPCategory>>();
    headBar_->rebuild(children, true);
    std::int64_t selected = 0;
    // Asked for 12 among children 11, 12 and 13, the bar starts at 1 and the id is used up. If 12
    // is missing, entry 0 is chosen and the id is kept for the next category.
    if (subCategoryId_ != 0) {
        if (const auto found = ZOPFBICategoryBar::indexOfCategory(children, subCategoryId_)) {
            selected = *found;
            subCategoryId_ = 0;
        }
    }
    // Without a segment there is nothing to select, but the list must still drop the old goods.
    if (!segment()) {
        collectionView_->reloadData();
        return;
    }
    view()->setNeedsLayout();
    // The list is reloaded before the click, so that the chosen entry finds its new section.
    collectionView_->reloadData();
    segment()->zk_itemClickByIndex(selected, true);
}

// --- Segment and scrolling ---

std::optional<ui::Rect> ZOPVuzSubCategoryViewController::frameForHeaderForSection(std::int64_t section) {
    return ZOPFBISectionTop::frameForHeaderForSection(*collectionView_, section);
}

void ZOPVuzSubCategoryViewController::scrollToTopOfSection(std::int64_t section, bool animated) {
    ZOPFBISectionTop::scrollToTopOfSection(*collectionView_, section, animated);
}

void ZOPVuzSubCategoryViewController::updateSegmentSelectIndexWithScrollView(ui::ScrollView&,
                                                                             bool switcherUpdate) {
    headBar_->followGoods(switcherUpdate);
}

void ZOPVuzSubCategoryViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // Scrolls started by code are left out, or a bar click would make the bar follow its own
    // scroll.
    if (&scrollView == collectionView_.get() && scrollView.isDragging()) {
        updateSegmentSelectIndexWithScrollView(scrollView, false);
    }
}

void ZOPVuzSubCategoryViewController::scrollViewDidScrollToTop(ui::ScrollView& scrollView) {
    if (&scrollView == collectionView_.get()) updateSegmentSelectIndexWithScrollView(scrollView, true);
}

// --- Picker ---

void ZOPVuzSubCategoryViewController::chooseCategory() {
    auto* menu = menuButton();
    if (!menu) return;
    // The picker is placed by the menu button's height on screen, so its origin is converted out
    // of the button's own coordinates.
    const double y = menu->convertPointTo(ui::Point(0, 0), nullptr).y;
    std::shared_ptr<ZOPCategory> selected;
    if (topCategory_ && category_) {
        // category_ and topCategory_ come from different sources, so the same category can be two
        // objects; the picker gets the one from its own tree, matched by id.
        for (const auto& second : topCategory_->sub) {
            if (second && second->id == category_->id) selected = second;
        }
    }
    auto self = std::static_pointer_cast<ZOPVuzSubCategoryViewController>(shared_from_this());
    ZOPFBICategorySelectedView::showWithOrginY(y, topCategory_, selected,
                                               std::weak_ptr<ZOPFBICategorySelectedViewDelegate>(self));
}

void ZOPVuzSubCategoryViewController::selecetCategoryWithTopCategory(
    const std::shared_ptr<ZOPCategory>&, const std::shared_ptr<ZOPCategory>& category,
    const std::shared_ptr<ZOPCategory>& subCategory) {
    if (!category) return;
    // Another second-level category means a new load; the sub-category's id waits in
    // subCategoryId_ until setCategory looks for it in the answer.
    if (category->id != categoryId_) {
        categoryId_ = category->id;
        subCategoryId_ = subCategory ? subCategory->id : 0;
        loadData();
        return;
    }
    if (!segment() || !category_) return;
    // Within the same category nothing is loaded. Index 0 stands when no sub-category was picked
    // or it is not among the children.
    std::int64_t index = 0;
    for (std::size_t i = 0; i < category_->sub.size(); ++i) {
        if (subCategory && category_->sub[i] && category_->sub[i]->id == subCategory->id) {
            index = static_cast<std::int64_t>(i);
        }
    }
    segment()->zk_itemClickByIndex(index, true);  // the segment ignores its current entry
}

// --- Goods ---

std::shared_ptr<ZOPCategory> ZOPVuzSubCategoryViewController::child(std::int64_t section) const {
    // A section is an index into category_'s children. Null covers no category, a bad index and a
    // null child alike, so callers test just one thing.
    if (!category_ || section < 0 || static_cast<std::size_t>(section) >= category_->sub.size())
        return nullptr;
    return category_->sub[static_cast<std::size_t>(section)];
}

std::shared_ptr<ZOPTeam> ZOPVuzSubCategoryViewController::teamAt(const ui::IndexPath& path) const {
    // The path is checked at both levels, so one left over from before a reload gives null rather
    // than an access out of range.
    auto third = child(path.section);
    if (!third || path.row < 0 || static_cast<std::size_t>(path.row) >= third->teams.size()) return nullptr;
    return third->teams[static_cast<std::size_t>(path.row)];
}

std::int64_t ZOPVuzSubCategoryViewController::numberOfSections(ui::CollectionView&) {
    return category_ ? static_cast<std::int64_t>(category_->sub.size()) : 0;
}

std::int64_t ZOPVuzSubCategoryViewController::numberOfItems(ui::CollectionView&, std::int64_t section) {
    auto third = child(section);
    // A null child keeps its section, with no items, so section numbers stay in step with
    // category_'s children.
    return third ? static_cast<std::int64_t>(third->teams.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> ZOPVuzSubCategoryViewController::cellForItem(
    ui::CollectionView& collection, const ui::IndexPath& path) {
    auto third = child(path.section);
    auto self = std::static_pointer_cast<ZOPVuzSubCategoryViewController>(shared_from_this());
    // A missing child falls back to display type 0, the same value insetForSection uses, so cell
    // and margins agree.
    return ZOPFBIGoodsCells::cell(collection, path, third ? third->display_type : 0, teamAt(path), this,
                                  std::weak_ptr<ZOPFBIGroupListTeamViewDelegate>(self));
}

std::shared_ptr<ui::CollectionReusableView> ZOPVuzSubCategoryViewController::viewForSupplementaryElement(
    ui::CollectionView& collection, const std::string& kind, const ui::IndexPath& path) {
    // Headers are the one supplementary kind registered in setupView.
    if (kind != ui::CollectionView::kSectionHeader) return nullptr;
    auto header = std::static_pointer_cast<ZOPFBISectionHeadView>(
        collection.dequeueReusableSupplementaryView(kind, RQIdentifier<ZOPFBISectionHeadView>(), path));
    header->setCategory(child(path.section));
    return header;
}

std::optional<ui::Size> ZOPVuzSubCategoryViewController::sizeForItem(ui::CollectionView&,
                                                                     ui::CollectionViewLayout&,
                                                                     const ui::IndexPath& path) {
    auto third = child(path.section);
    auto team = teamAt(path);
    if (!third || !team) return ui::Size(0, 0);
    // Must use the same display type as cellForItem, or the size would not fit the cell.
    return ZOPFBIGoodsCells::itemSize(third->display_type, *team);
}

std::optional<ui::EdgeInsets> ZOPVuzSubCategoryViewController::insetForSection(ui::CollectionView&,
                                                                               ui::CollectionViewLayout&,
                                                                               std::int64_t section) {
    auto third = child(section);
    return ZOPFBIGoodsCells::insets(third ? third->display_type : 0, 0);
}

std::optional<double> ZOPVuzSubCategoryViewController::minimumLineSpacingForSection(ui::CollectionView&,
                                                                                    ui::CollectionViewLayout&,
                                                                                    std::int64_t) {
    return kLineSpacing;
}

std::optional<ui::Size> ZOPVuzSubCategoryViewController::referenceSizeForHeader(ui::CollectionView&,
                                                                                ui::CollectionViewLayout&,
                                                                                std::int64_t section) {
    // A null child gets no header height, which matches its empty section.
    if (!child(section)) return ui::Size(0, 0);
    return ui::Size(ui::Screen::bounds().width(), ZOPFBISectionHeadView::RQCellHeight());
}

void ZOPVuzSubCategoryViewController::didSelectItem(ui::CollectionView&, const ui::IndexPath& path) {
    ZOPFBIPageRoads::openTeam(navigationController(), teamAt(path), std::string(kFromPage));
}

void ZOPVuzSubCategoryViewController::goToShopCar() {
    services::Analytics::shared().event(kCartEvent);
    // partner_ stays null until an answer brings a shop; until then the id is 0.
    ZOPFBIPageRoads::openShopCar(navigationController(), partner_ ? partner_->id : 0);
}
