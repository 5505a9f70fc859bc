/*
 * Shows the goods of one topic in a collection with a topic header, a pull-to-refresh header and a
 * floating cart button. viewDidLoad() builds the widgets and starts the load; a pull runs the same
 * loadData() again. Both end in answered(), which refills the goods list, partner and topic and
 * reloads the collection. The collection methods then read that state, with displayType() steering
 * cell kind, size and insets together.
 */
#include "app/FlashSale/ZOPVuzSubjectViewController.h"

#include "app/FlashSale/ZOPFBICollectionViewLayout.h"
#include "app/FlashSale/ZOPFBIGoodsCells.h"
#include "app/FlashSale/ZOPFBIPageRoads.h"
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"
#include "app/FlashSale/ZOPVuzTopicHeaderView.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/Guard.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/views/Screen.h"

namespace {

std::shared_ptr<ZOPFBICollectionViewLayout> topicLayout() {
    auto layout = std::make_shared<ZOPFBICollectionViewLayout>();
    const double inset = ZOPFBIGoodsCells::kInset;
    layout->setMinimumLineSpacing(inset);
    layout->setMinimumInteritemSpacing(inset);
    // Two columns share the width left after three insets: left edge, middle gap and right edge.
    // With a 320-point screen and an inset of 10, for instance, an item would be (320 - 30) / 2 =
    // 145 wide. The page answers size and insets again per display type, but it overrides neither
    // of the spacings set above.
    layout->setItemSize(
        ui::Size((ui::Screen::bounds().width() - 3 * inset) / 2, ZOPVuzStyleTeamCell::RQCellHeight()));
    layout->setSectionInset(ui::EdgeInsets(inset, inset, inset, inset));
    return layout;
}

// Models of an answer's member; none for a missing or malformed one.
template <class Model>
std::shared_ptr<Model> modelOf(const nlohmann::json& data, const char* key) {
    const auto found = data.find(key);
    // The type test also catches an explicit JSON null, which find() reports as present. Without
    // it a number or string would reach the model's parser.
    if (found == data.end() || !found->is_object()) return nullptr;
    return Model::sharedFromJSON(*found);
}

}  // namespace

// The layout has to exist before the base is constructed, so it comes from a free function that
// touches no member of this object.
ZOPVuzSubjectViewController::ZOPVuzSubjectViewController() : ZOPBaseCollectionViewController(topicLayout()) {}

ZOPVuzSubjectViewController::~ZOPVuzSubjectViewController() = default;

std::int64_t ZOPVuzSubjectViewController::displayType() const {
    // Falls back to two per row both before the first answer and when a good answer carries no
    // topic. A failed reload leaves topic_ alone, so the previous display type stays in force.
    return topic_ ? topic_->display_type() : ZOPFBIGoodsCells::kTwoPerRow;
}

void ZOPVuzSubjectViewController::viewDidLoad() {
    ZOPBaseCollectionViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    view()->setBackgroundColor(theme::background());
    // Must run before loadData(), since answered() uses the refresh header and footer without
    // testing them.
    createView();
    loadData();
}

void ZOPVuzSubjectViewController::createView() {
    auto& collection = collectionView();
    collection.setBackgroundColor(theme::background());
    collection.setShowsVerticalScrollIndicator(false);
    ZOPFBIGoodsCells::registerIn(collection);
    // The identifier and factory given here are what make the static cast in
    // viewForSupplementaryElement() valid. Change the registered class and the cast has to change
    // with it.
    collection.registerSupplementaryView(ui::CollectionView::kSectionHeader,
                                         RQIdentifier<ZOPVuzTopicHeaderView>(),
                                         [] { return std::make_shared<ZOPVuzTopicHeaderView>(); });
    // The page owns the header and the header holds this block, so a strong reference to the page
    // would form a cycle. The weak pointer avoids that; the cart button's action is built the same
    // way.
    refreshHeader_ =
        ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] { loadData(); }));
    collection.addSubview(refreshHeader_);
    // The block is empty because a topic's goods arrive in one answer, with no further page to
    // fetch.
    refreshFooter_ = ZOPRefershFooter::footerWithRefreshingBlock([] {});
    collection.addSubview(refreshFooter_);
    shopCarButton_ = std::make_shared<ZOPShopCarButton>(ui::Point(kCartMargin, 0), false);
    shopCarButton_->addAction(ui::TouchUpInside,
                              core::guard(weak_from_this(), [this](ui::Control&) { goToShopCar(); }));
    collection.addSubview(shopCarButton_);
}

void ZOPVuzSubjectViewController::viewDidLayoutSubviews() {
    ZOPBaseCollectionViewController::viewDidLayoutSubviews();
    placeShopCarButton();
}

void ZOPVuzSubjectViewController::scrollViewDidScroll(ui::ScrollView&) {
    if (shopCarButton_) placeShopCarButton();
}

// The button rides with the visible part of the collection, so it stays put while the goods scroll.
void ZOPVuzSubjectViewController::placeShopCarButton() {
    // The bounds origin follows the scroll offset, and the button is a subview of the scrolling
    // content. With an offset of 300, a height of 500 and the margin of 10, its bottom goes to
    // 790; at offset 400 it goes to 890. Either way it sits 490 below the visible top.
    const ui::Rect visible = collectionView().bounds();
    setBottom(*shopCarButton_, visible.y() + visible.height() - kCartMargin);
    collectionView().bringSubviewToFront(shopCarButton_.get());
}

void ZOPVuzSubjectViewController::loadData() {
    // The loading HUD belongs to a pull in progress, so the first load from viewDidLoad() shows
    // none.
    if (refreshHeader_ && refreshHeader_->isRefreshing()) hudPostLoading(*view(), texts::loading);
    request_.send(
        weak_from_this(),
        [&](auto done) { return ZOPNetAPIManager::sharedManager().topicWithId(topicId_, std::move(done)); },
        [this](const nlohmann::json& data, const ZOPNetAPIManager::Error& error) { answered(data, error); });
}

void ZOPVuzSubjectViewController::answered(const nlohmann::json& data, const ZOPNetAPIManager::Error& error) {
    // The cleanup comes before the error test so that a failed call also ends the HUD and the
    // refresh animation. The goods are cleared in both cases, while partner, topic and title
    // survive a failure: the header and the cart keep working with the last good answer.
    hudCleanUp(*view());
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshingWithNoMoreData();
    datasource_.clear();
    if (!error && data.is_object()) {
        partner_ = modelOf<ZOPPartner>(data, "partner");
        topic_ = modelOf<ZOPBanner>(data, "topic");
        std::vector<std::shared_ptr<ZOPTeam>> teams;
        if (const auto found = data.find("teams"); found != data.end() && found->is_array()) {
            for (const auto& item : *found) {
                // Entries that are not objects, or that yield no model, are dropped, so no null
                // reaches datasource_ and the cell and size code can dereference its entries.
                if (auto team = item.is_object() ? ZOPTeam::sharedFromJSON(item) : nullptr)
                    teams.push_back(team);
            }
        }
        // Copies the list, so partner and page share the same team objects. It has to precede the
        // move below, which gives up the contents of teams.
        if (partner_) partner_->teams = teams;
        datasource_ = std::move(teams);
        // A title already set, by the opener or by an earlier answer, is kept.
        if (title().empty() && topic_) setTitle(topic_->title);
    }
    collectionView().reloadData();
}

// --- Collection ---

std::int64_t ZOPVuzSubjectViewController::numberOfItems(ui::CollectionView&, std::int64_t) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::shared_ptr<ui::CollectionViewCell> ZOPVuzSubjectViewController::cellForItem(
    ui::CollectionView& collection, const ui::IndexPath& path) {
    // The delegate is passed on as a weak pointer, so a cell does not keep the page alive.
    // shared_from_this() requires the page itself to be owned by a shared_ptr.
    auto self = std::static_pointer_cast<ZOPVuzSubjectViewController>(shared_from_this());
    return ZOPFBIGoodsCells::cell(collection, path, displayType(), datasource_.at(path.row), this,
                                  std::weak_ptr<ZOPFBIGroupListTeamViewDelegate>(self));
}

std::shared_ptr<ui::CollectionReusableView> ZOPVuzSubjectViewController::viewForSupplementaryElement(
    ui::CollectionView& collection, const std::string& kind, const ui::IndexPath& path) {
    if (kind != ui::CollectionView::kSectionHeader) return nullptr;
    auto header = std::static_pointer_cast<ZOPVuzTopicHeaderView>(
        collection.dequeueReusableSupplementaryView(kind, RQIdentifier<ZOPVuzTopicHeaderView>(), path));
    // Set on every dequeue, even with a null topic, because a reused header still carries what it
    // showed before.
    header->setTopic(topic_);
    return header;
}

std::optional<ui::Size> ZOPVuzSubjectViewController::sizeForItem(ui::CollectionView&,
                                                                 ui::CollectionViewLayout&,
                                                                 const ui::IndexPath& path) {
    return ZOPFBIGoodsCells::itemSize(displayType(), *datasource_.at(path.row));
}

std::optional<ui::EdgeInsets> ZOPVuzSubjectViewController::insetForSection(ui::CollectionView&,
                                                                           ui::CollectionViewLayout&,
                                                                           std::int64_t) {
    return ZOPFBIGoodsCells::insets(displayType(), ZOPFBIGoodsCells::kInset);
}

std::optional<ui::Size> ZOPVuzSubjectViewController::referenceSizeForHeader(ui::CollectionView&,
                                                                            ui::CollectionViewLayout&,
                                                                            std::int64_t) {
    return ui::Size(ui::Screen::bounds().width(), ZOPVuzTopicHeaderView::RQCellHeightWithModel(topic_.get()));
}

void ZOPVuzSubjectViewController::didSelectItem(ui::CollectionView&, const ui::IndexPath& path) {
    // A tap whose row lies outside the current list is ignored.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= datasource_.size()) return;
    ZOPFBIPageRoads::openTeam(navigationController(), datasource_[path.row], std::nullopt);
}

// --- Cart ---

void ZOPVuzSubjectViewController::goToShopCar() {
    // Before a partner is known, 0 is passed as its id.
    ZOPFBIPageRoads::openShopCar(navigationController(), partner_ ? partner_->id : 0);
}
