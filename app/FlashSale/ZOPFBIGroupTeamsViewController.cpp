/*
 * Runs the page of one top category: it loads the category's detail, turns it into a list of
 * sections and shows them in one collection view, below a segment bar when there are second
 * levels. A refresh goes through loadData() and answered() to setCategoryDetail(), which rebuilds
 * the bar and sections_ and reloads the view. The methods that fill and size a section look it up
 * with sectionAt(), so sections_ must change together with a reload. Drags move the bar's
 * selection and can hide the navigation bar; taps on topics and goods go to delegate_.
 */
#include "app/FlashSale/ZOPFBIGroupTeamsViewController.h"

#include "app/FlashSale/ZOPFBIBannerCell.h"
#include "app/FlashSale/ZOPFBIBottomCell.h"
#include "app/FlashSale/ZOPFBICategorySelectedView.h"
#include "app/FlashSale/ZOPFBICollectionViewLayout.h"
#include "app/FlashSale/ZOPFBIGoodsCells.h"
#include "app/FlashSale/ZOPFBISectionFootView.h"
#include "app/FlashSale/ZOPFBISectionHeadBlankView.h"
#include "app/FlashSale/ZOPFBISectionHeadView.h"
#include "app/FlashSale/ZOPFBISectionTop.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"

namespace {

using Style = ZOPFBIGroupSection::Style;

// The form of a category's goods: one per row for display type 1, otherwise two per row (a display type
// the page does not know must still show goods, never banners).
std::int64_t goodsStyle(std::int64_t displayType) {
    return displayType == ZOPFBIGoodsCells::kOnePerRow ? Style::OnePerRow : Style::TwoPerRow;
}

// The category must not be null, as it is read at once; sectionsOfDetail() checks before calling.
// Null teams stay in as items, so that row numbers match category->teams, and sizeForItem() gives
// them no size.
ZOPFBIGroupSection goodsSection(const std::shared_ptr<ZOPCategory>& category) {
    ZOPFBIGroupSection section;
    section.cate = category;
    section.style = goodsStyle(category->display_type);
    for (const auto& team : category->teams) section.datas.emplace_back(team);
    return section;
}

// The display type of a goods section's cells.
std::int64_t displayTypeOf(const ZOPFBIGroupSection& section) {
    // Reads the section's form back into a display type. A category with display type 7 becomes
    // TwoPerRow in goodsStyle() and comes out here as 2, so the cells never see the unknown value.
    // Meant for goods sections: a topics section would also give 2, so callers deal with the other
    // forms first.
    return section.style == Style::OnePerRow ? ZOPFBIGoodsCells::kOnePerRow : ZOPFBIGoodsCells::kTwoPerRow;
}

// Null when the settings hold no ad or its fbiads is null; sectionsOfDetail() then adds no
// advertisement section.
std::shared_ptr<ZOPBanner> advertisementBanner() {
    const auto& ad = ZOPSettings::sharedInstance().ad();
    return ad ? ad->fbiads : nullptr;
}

}  // namespace

ZOPFBIGroupTeamsViewController::ZOPFBIGroupTeamsViewController() = default;

ZOPFBIGroupTeamsViewController::~ZOPFBIGroupTeamsViewController() = default;

// --- Plans ---

std::vector<ZOPFBIGroupSection> ZOPFBIGroupTeamsViewController::sectionsOfDetail(
    const ZOPFBICategoryDetail& detail, const std::shared_ptr<ZOPBanner>& advertisement) {
    // The order here is the order on the page: topics, goods, advertisement. With topics, three
    // second levels and an advertisement, the topics are section 0, the goods 1 to 3 and the
    // advertisement 4; without topics the goods start at 0. The header bar is told about the
    // topics for this reason.
    std::vector<ZOPFBIGroupSection> sections;
    if (!detail.topics.empty()) {
        ZOPFBIGroupSection topics;
        topics.style = Style::Topics;
        for (const auto& topic : detail.topics) topics.datas.emplace_back(topic);
        sections.push_back(std::move(topics));
    }
    // A count of 1 shows the category's own goods in one section, a count of 2 or more one section
    // per second level. With a count of 0 no goods section is made, though topics and the
    // advertisement can still appear.
    if (detail.category && detail.count == 1) sections.push_back(goodsSection(detail.category));
    if (detail.category && detail.count >= 2) {
        for (const auto& sub : detail.category->sub) {
            if (sub) sections.push_back(goodsSection(sub));
        }
    }
    // A banner without a picture address is left out, since its section would show an empty strip.
    if (advertisement && !advertisement->pic.empty()) {
        ZOPFBIGroupSection ad;
        ad.style = Style::Advertisement;
        ad.datas.emplace_back(advertisement);
        sections.push_back(std::move(ad));
    }
    return sections;
}

std::optional<bool> ZOPFBIGroupTeamsViewController::navigationBarHiddenAfterDrag(const DragFacts& facts) {
    // Near either end the answer is none, so the bar stays as it is while the page bounces or is
    // being pulled to refresh. With content 2000 high in a view of 600, offset 1399 is still
    // inside (1999 < 2000) but 1400 is not. Content no taller than the screen never moves the bar.
    const bool inside = facts.offset > 0 && facts.contentHeight > facts.screenHeight &&
                        facts.offset + facts.viewHeight < facts.contentHeight && facts.headerIdle;
    if (!inside) return std::nullopt;
    // A positive delta means moving down the page, which hides the bar; a negative one shows it.
    // Movements of kBarDelta or less in either direction give no answer, so a trembling finger
    // does not toggle it.
    if (facts.delta > kBarDelta) return true;
    if (facts.delta < -kBarDelta) return false;
    return std::nullopt;
}

// --- View ---

void ZOPFBIGroupTeamsViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    // Comes before the refresh header and footer, which are added to the collection view as
    // subviews.
    setupCollectionView();
    if (auto* navigation = navigationController()) navigation->setHidesBarsOnSwipe(true);
    // The controller owns the header and the header owns this block, so the block gets a weak
    // reference; a strong one would keep the three alive in a cycle.
    refreshHeader_ =
        ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] { loadData(); }));
    collectionView_->addSubview(refreshHeader_);
    // The footer loads nothing: the page comes in one answer, after which answered() marks the
    // footer as having no more data.
    refreshFooter_ = ZOPRefershFooter::footerWithRefreshingBlock([] {});
    collectionView_->addSubview(refreshFooter_);
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        core::kApplicationWillEnterForegroundNotification,
        core::guard(weak_from_this(), [this](const core::Notification&) { onWillEnterForeground(); })));
    // Starts the first load through the header's own block, so it comes last, when the views that
    // loadData() and answered() use are in place.
    refreshHeader_->beginRefreshing();
}

void ZOPFBIGroupTeamsViewController::setupCollectionView() {
    collectionView_ = std::make_shared<ui::CollectionView>(view()->bounds(),
                                                           std::make_shared<ZOPFBICollectionViewLayout>());
    collectionView_->setBackgroundColor(theme::background());
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    // The cells and section views must be registered before the first dequeue, under the
    // identifiers that cellForItem() and viewForSupplementaryElement() ask for. Two header classes
    // share the header kind and are told apart by identifier alone.
    ZOPFBIGoodsCells::registerIn(*collectionView_);
    collectionView_->registerCellClass<ZOPFBIBannerCell>(RQIdentifier<ZOPFBIBannerCell>());
    collectionView_->registerCellClass<ZOPFBIBottomCell>(RQIdentifier<ZOPFBIBottomCell>());
    collectionView_->registerSupplementaryView(ui::CollectionView::kSectionHeader,
                                               RQIdentifier<ZOPFBISectionHeadView>(),
                                               [] { return std::make_shared<ZOPFBISectionHeadView>(); });
    collectionView_->registerSupplementaryView(ui::CollectionView::kSectionHeader,
                                               RQIdentifier<ZOPFBISectionHeadBlankView>(),
                                               [] { return std::make_shared<ZOPFBISectionHeadBlankView>(); });
    collectionView_->registerSupplementaryView(ui::CollectionView::kSectionFooter,
                                               RQIdentifier<ZOPFBISectionFootView>(),
                                               [] { return std::make_shared<ZOPFBISectionFootView>(); });
    view()->addSubview(collectionView_);
}

void ZOPFBIGroupTeamsViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    // The bar is placed first, because its bottom edge becomes the top of the collection view.
    // With that edge at 40 in a view 600 high, the collection view starts at 40 and is 560 high;
    // without a bar it fills the view.
    if (headBar_) headBar_->placeSegment(ui::Screen::bounds().width());
    const double top = headBar_ ? bottom(*headBar_) : 0.0;
    collectionView_->setFrame(ui::Rect(0, top, width(*view()), view()->bounds().height() - top));
}

// --- Loading ---

void ZOPFBIGroupTeamsViewController::willSelected() {
    // Loads again when the page has no detail yet or the last one had a count of 0; a page with
    // goods is left as it is.
    if (!categoryDetail_ || categoryDetail_->count == 0) loadData();
}

void ZOPFBIGroupTeamsViewController::onWillEnterForeground() {
    // Refreshes when the header has no earlier update time or more than kStaleSeconds have passed
    // since it. Exactly kStaleSeconds is still fresh enough.
    const auto last = refreshHeader_->lastUpdatedTime();
    if (!last || core::RunLoop::main().epochSeconds() - *last > kStaleSeconds)
        refreshHeader_->beginRefreshing();
}

void ZOPFBIGroupTeamsViewController::loadData() {
    hudPostLoading(*view(), texts::loading);
    // The answer is tied to a weak reference to the controller, so a pending request does not keep
    // the page alive. Without a category, id 0 is sent.
    request_.send(
        weak_from_this(),
        [&](auto done) {
            return ZOPNetAPIManager::sharedManager().categoryTeamWithCategoryId(category_ ? category_->id : 0,
                                                                                preview_, 0, std::move(done));
        },
        [this](const std::optional<ZOPFBICategoryDetail>& detail, const ZOPNetAPIManager::Error& error) {
            answered(detail, error);
        });
}

void ZOPFBIGroupTeamsViewController::answered(const std::optional<ZOPFBICategoryDetail>& detail,
                                              const ZOPNetAPIManager::Error& error) {
    // The loading notice and the header are ended before the error check, so a failed load does
    // not leave them running. On failure the old detail and sections stay on show.
    hudCleanUp(*view());
    refreshHeader_->endRefreshing();
    if (error || !detail) return;
    refreshFooter_->endRefreshingWithNoMoreData();
    setCategoryDetail(*detail);
}

// --- Answer ---

void ZOPFBIGroupTeamsViewController::setCategoryDetail(const ZOPFBICategoryDetail& detail) {
    // Stored before the bar and sections are built, because hasTopics() reads the stored copy, not
    // the parameter.
    categoryDetail_ = detail;
    std::int64_t selected = 0;
    // A single level needs no bar, so an earlier one is taken down. A count of 0 goes into neither
    // branch and leaves a bar from an earlier answer in place.
    if (detail.count == 1) {
        if (headBar_) headBar_->removeFromSuperview();
        headBar_ = nullptr;
    } else if (detail.count >= 2) {
        rebuildHeadBar(detail, selected);
    }
    if (headBar_) headBar_->setHasTopics(hasTopics());
    if (detail.count >= 2 && !segment()) return;  // no sub-categories: the sections stay as they were
    // From here the order matters: the new sections must be in place before the collection view
    // reloads and asks for them. The layout pass is requested because a bar that has come or gone
    // moves the collection view's top edge.
    sections_ = sectionsOfDetail(detail, advertisementBanner());
    view()->setNeedsLayout();
    collectionView_->reloadData();
    // Comes after the reload, so that whatever the click sets off meets the new sections. The
    // second argument is true only for a preselected level other than the first: index 0 passes
    // false, index 2 passes true.
    if (auto* bar = segment()) bar->zk_itemClickByIndex(selected, selected > 0);
}

void ZOPFBIGroupTeamsViewController::rebuildHeadBar(const ZOPFBICategoryDetail& detail,
                                                    std::int64_t& selected) {
    // The bar is made once and refilled by later answers; a new one is made only after a detail
    // with a count of 1 has removed it. Its callback holds the controller weakly, as the
    // controller owns the bar.
    if (!headBar_) {
        headBar_ = std::make_shared<ZOPFBICategoryBar>(
            collectionView_, kSegmentEvent, core::guard(weak_from_this(), [this] { chooseCategory(); }));
        view()->addSubview(headBar_);
    }
    // The conditional yields a temporary copy of the list, which the reference keeps alive until
    // the end of the method. A detail without a category gives an empty list.
    const auto& subs = detail.category ? detail.category->sub : std::vector<std::shared_ptr<ZOPCategory>>();
    headBar_->rebuild(subs, detail.count == 3);
    // category_id_ is a wish to open at a certain second level, with values below 1 meaning none.
    // Once found it is cleared, so a later refresh starts at the first level again. An id that is
    // not found is kept for the next answer, and selected stays at the caller's 0.
    if (category_id_ < 1) return;
    if (const auto found = ZOPFBICategoryBar::indexOfCategory(subs, category_id_)) {
        selected = *found;
        category_id_ = 0;
    }
}

bool ZOPFBIGroupTeamsViewController::hasTopics() const {
    return categoryDetail_ && !categoryDetail_->topics.empty();
}

// Zero without a detail or category, so chooseCategory() can use it as the upper bound for an
// index into the second levels.
std::int64_t ZOPFBIGroupTeamsViewController::subCount() const {
    if (!categoryDetail_ || !categoryDetail_->category) return 0;
    return static_cast<std::int64_t>(categoryDetail_->category->sub.size());
}

// --- Segment and scrolling ---

std::optional<ui::Rect> ZOPFBIGroupTeamsViewController::frameForHeaderForSection(std::int64_t section) {
    return ZOPFBISectionTop::frameForHeaderForSection(*collectionView_, section);
}

void ZOPFBIGroupTeamsViewController::scrollToTopOfSection(std::int64_t section, bool animated) {
    ZOPFBISectionTop::scrollToTopOfSection(*collectionView_, section, animated);
}

void ZOPFBIGroupTeamsViewController::updateSegmentSelectIndexWithScrollView(ui::ScrollView&,
                                                                            bool switcherUpdate) {
    if (headBar_) headBar_->followGoods(switcherUpdate);
}

void ZOPFBIGroupTeamsViewController::setNavigationBarHidden(bool hidden) {
    auto* navigation = navigationController();
    // Acts only on a real change, since a drag can ask for the same state many times in a row.
    if (navigation && navigation->isNavigationBarHidden() != hidden)
        navigation->setNavigationBarHidden(hidden, true);
}

void ZOPFBIGroupTeamsViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // Offset changes without a drag, such as a scroll started by code, neither move the segment's
    // selection nor touch the navigation bar.
    if (&scrollView != collectionView_.get() || !scrollView.isDragging()) return;
    updateSegmentSelectIndexWithScrollView(scrollView, false);
    const double offset = scrollView.contentOffset().y;
    DragFacts facts;
    facts.offset = offset;
    facts.delta = offset - previousScrollViewYOffset_;
    facts.contentHeight = scrollView.contentSize().height;
    facts.viewHeight = height(scrollView);
    facts.screenHeight = ui::Screen::bounds().height();
    facts.headerIdle = refreshHeader_->state() == ui::RefreshState::Idle;
    // Updated only while dragging, so the first delta of a new drag also counts the distance the
    // page moved in between.
    previousScrollViewYOffset_ = offset;
    if (const auto hidden = navigationBarHiddenAfterDrag(facts)) setNavigationBarHidden(*hidden);
}

void ZOPFBIGroupTeamsViewController::scrollViewDidScrollToTop(ui::ScrollView& scrollView) {
    if (&scrollView != collectionView_.get()) return;
    // At the top navigationBarHiddenAfterDrag() gives no answer, so the bar is brought back here.
    setNavigationBarHidden(false);
    updateSegmentSelectIndexWithScrollView(scrollView, true);
}

// --- Picker and footers ---

void ZOPFBIGroupTeamsViewController::chooseCategory() {
    auto* menu = menuButton();
    if (!menu || !categoryDetail_) return;
    // The top edge of the menu button in window coordinates, as the picker lies over the window
    // and not inside this view.
    const double y = menu->convertPointTo(ui::Point(0, 0), nullptr).y;
    const auto& top = categoryDetail_->category;
    std::shared_ptr<ZOPCategory> selected;
    // Without a segment bar the index is -1, which fails the range check and leaves the selection
    // null; the picker then falls back on the first second level.
    const std::int64_t index = segment() ? segment()->zk_selectedItemIndex() : -1;
    if (top && index >= 0 && index < subCount()) selected = top->sub[static_cast<std::size_t>(index)];
    ZOPFBICategorySelectedView::showWithOrginY(y, top, selected,
                                               std::weak_ptr<ZOPFBICategorySelectedViewDelegate>(delegate_));
}

void ZOPFBIGroupTeamsViewController::moreCategory(const std::shared_ptr<ZOPCategory>& category) {
    auto delegate = delegate_.lock();
    if (!delegate || !categoryDetail_) return;
    // The null third level says that a whole second level was chosen.
    delegate->selecetCategoryWithTopCategory(categoryDetail_->category, category, nullptr);
}

// --- The collection ---

const ZOPFBIGroupSection* ZOPFBIGroupTeamsViewController::sectionAt(std::int64_t section) const {
    // Null for an index outside sections_, which callers must check. The pointer is good only
    // until sections_ is next replaced, so it must not be kept.
    if (section < 0 || section >= static_cast<std::int64_t>(sections_.size())) return nullptr;
    return &sections_[static_cast<std::size_t>(section)];
}

std::int64_t ZOPFBIGroupTeamsViewController::numberOfSections(ui::CollectionView&) {
    return static_cast<std::int64_t>(sections_.size());
}

std::int64_t ZOPFBIGroupTeamsViewController::numberOfItems(ui::CollectionView&, std::int64_t section) {
    const auto* s = sectionAt(section);
    return s ? s->count() : 0;
}

std::shared_ptr<ui::CollectionViewCell> ZOPFBIGroupTeamsViewController::cellForItem(
    ui::CollectionView& collection, const ui::IndexPath& path) {
    const auto* s = sectionAt(path.section);
    // Topics and advertisements are handled first, since displayTypeOf() knows only goods. Both
    // cell classes are treated as ZOPFBIPictureCell, so either one must go on deriving from it.
    if (s && (s->style == Style::Topics || s->style == Style::Advertisement)) {
        std::shared_ptr<ZOPFBIPictureCell> cell;
        if (s->style == Style::Topics) {
            cell = std::static_pointer_cast<ZOPFBIPictureCell>(
                collection.dequeueReusableCell(RQIdentifier<ZOPFBIBannerCell>(), path));
        } else {
            cell = std::static_pointer_cast<ZOPFBIPictureCell>(
                collection.dequeueReusableCell(RQIdentifier<ZOPFBIBottomCell>(), path));
        }
        cell->setBanner(s->banner(path.row));
        return cell;
    }
    auto delegate = delegate_.lock();
    // An unknown section passes display type 0, for which ZOPFBIGoodsCells::cell() returns its
    // plain cell.
    return ZOPFBIGoodsCells::cell(collection, path, s ? displayTypeOf(*s) : 0,
                                  s ? s->team(path.row) : nullptr, delegate.get(),
                                  std::weak_ptr<ZOPFBIGroupListTeamViewDelegate>(delegate));
}

std::shared_ptr<ui::CollectionReusableView> ZOPFBIGroupTeamsViewController::viewForSupplementaryElement(
    ui::CollectionView& collection, const std::string& kind, const ui::IndexPath& path) {
    const auto* s = sectionAt(path.section);
    if (!s) return nullptr;
    // Goods sections are recognised by their category, which topics and the advertisement lack.
    // The choices here have to match referenceSizeForHeader() and referenceSizeForFooter(): a view
    // returned for a section without a size would not show.
    if (kind == ui::CollectionView::kSectionHeader && s->cate) {
        auto header = std::static_pointer_cast<ZOPFBISectionHeadView>(
            collection.dequeueReusableSupplementaryView(kind, RQIdentifier<ZOPFBISectionHeadView>(), path));
        header->setCategory(s->cate);
        return header;
    }
    if (kind == ui::CollectionView::kSectionHeader && s->style == Style::Advertisement) {
        return collection.dequeueReusableSupplementaryView(kind, RQIdentifier<ZOPFBISectionHeadBlankView>(),
                                                           path);
    }
    if (kind == ui::CollectionView::kSectionFooter && s->cate) {
        auto footer = std::static_pointer_cast<ZOPFBISectionFootView>(
            collection.dequeueReusableSupplementaryView(kind, RQIdentifier<ZOPFBISectionFootView>(), path));
        footer->setCategory(s->cate);
        footer->setDelegate(this);
        return footer;
    }
    return nullptr;
}

std::optional<ui::Size> ZOPFBIGroupTeamsViewController::sizeForItem(ui::CollectionView&,
                                                                    ui::CollectionViewLayout&,
                                                                    const ui::IndexPath& path) {
    const auto* s = sectionAt(path.section);
    const double w = ui::Screen::bounds().width();
    // Rows that cannot be shown, because the section is unknown or the item is null, take no
    // space. The team check must come before itemSize(), which takes the team by reference.
    if (!s) return ui::Size(0, 0);
    if (s->style == Style::Topics) return ui::Size(w, ZOPFBIBannerCell::RQCellHeight());
    if (s->style == Style::Advertisement) return ui::Size(w, ZOPFBIBottomCell::RQCellHeight());
    const auto team = s->team(path.row);
    if (!team) return ui::Size(0, 0);
    return ZOPFBIGoodsCells::itemSize(displayTypeOf(*s), *team);
}

std::optional<ui::EdgeInsets> ZOPFBIGroupTeamsViewController::insetForSection(ui::CollectionView&,
                                                                              ui::CollectionViewLayout&,
                                                                              std::int64_t section) {
    const auto* s = sectionAt(section);
    if (!s || !s->showsGoods()) return ui::EdgeInsets();
    return ZOPFBIGoodsCells::insets(displayTypeOf(*s), 0);
}

std::optional<double> ZOPFBIGroupTeamsViewController::minimumLineSpacingForSection(ui::CollectionView&,
                                                                                   ui::CollectionViewLayout&,
                                                                                   std::int64_t) {
    // The same gap serves the rows of goods, topics and advertisement alike.
    return kLineSpacing;
}

std::optional<ui::Size> ZOPFBIGroupTeamsViewController::referenceSizeForHeader(ui::CollectionView&,
                                                                               ui::CollectionViewLayout&,
                                                                               std::int64_t section) {
    const auto* s = sectionAt(section);
    const double w = ui::Screen::bounds().width();
    // Goods sections get the titled header and the advertisement a blank one; topics get none and
    // start right at the top.
    if (s && s->cate) return ui::Size(w, ZOPFBISectionHeadView::RQCellHeight());
    if (s && s->style == Style::Advertisement) return ui::Size(w, ZOPFBISectionHeadBlankView::RQCellHeight());
    return ui::Size(0, 0);
}

std::optional<ui::Size> ZOPFBIGroupTeamsViewController::referenceSizeForFooter(ui::CollectionView&,
                                                                               ui::CollectionViewLayout&,
                                                                               std::int64_t section) {
    const auto* s = sectionAt(section);
    // The footer leads on to more of a second level, so it has a size only for a count of 3. With
    // a count of 1 or 2 the section ends with its goods.
    if (s && s->cate && categoryDetail_ && categoryDetail_->count == 3) {
        return ui::Size(ui::Screen::bounds().width(), ZOPFBISectionFootView::RQCellHeight());
    }
    return ui::Size(0, 0);
}

void ZOPFBIGroupTeamsViewController::didSelectItem(ui::CollectionView&, const ui::IndexPath& path) {
    const auto* s = sectionAt(path.section);
    if (!s) return;
    // Handled before the delegate is looked up, so the advertisement works without one. The banner
    // is read from the settings again, so a tap opens the address held there now, even if it has
    // changed since the sections were built.
    if (s->style == Style::Advertisement) {
        services::Analytics::shared().event(kAdvertisementEvent);
        if (const auto banner = advertisementBanner()) ZOPUrlHandle::sharedInstance().handelUrl(banner->url);
        return;
    }
    auto delegate = delegate_.lock();
    if (!delegate) return;
    // The item is asked for by the kind that fits the section's form; a null item opens nothing.
    if (s->style == Style::Topics) {
        if (auto topic = s->banner(path.row)) delegate->showTopic(topic);
    } else if (auto team = s->team(path.row)) {
        delegate->showTeam(team);
    }
}
