/*
 * Runs the page of one item, which is either a flash-sale item (vuz not 0) or a shop item. team_
 * is the state the rest hangs on: it selects the sections, the pictures and, through cartable(),
 * whether the button adds to the cart or places an order. A load replaces team_, builds a new bar,
 * puts it in cart mode where that applies and then asks for the coupon; the replies rebuild the
 * sections from what the page holds by then. Joining the cart needs both the bar and the floating
 * cart button, so it works only after refreshUIWithShopCar has run for the item.
 */
#include "app/Goods/ZOPTeamViewController.h"

#include <algorithm>
#include <cmath>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Goods/Public/ZOPAddToShopCar.h"
#include "app/Goods/ZOPCartBarText.h"
#include "app/Goods/ZOPGoodsTexts.h"
#include "app/Goods/ZOPHongbaoClaimHud.h"
#include "app/Goods/ZOPProductNameCell.h"
#include "app/Goods/ZOPShopCarEntry.h"
#include "app/Goods/ZOPShopDetailCell.h"
#include "app/Goods/ZOPTeamActivityCell.h"
#include "app/Goods/ZOPTeamBottomView.h"
#include "app/Goods/ZOPTeamHongBaoCell.h"
#include "app/Goods/ZOPTeamIntroductionCell.h"
#include "app/Goods/ZOPVuzDelivereCell.h"
#include "app/Goods/ZOPVuzFavorableCell.h"
#include "app/Goods/ZOPVuzProductNameCell.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPDialLink.h"
#include "app/Shared/ZOPPlaceOrderScreen.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "app/Shared/ZOPShopMapLink.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

namespace {

// The screens of other subsystems the page leads to.
constexpr const char* kPartnerScreen = "ZOPPartnerViewController";
constexpr const char* kShopCarScreen = "ZOPShopCarViewController";

// Used twice: as the cart button's distance from the left edge and from the bottom of the view.
constexpr double kCartButtonMargin = 10.0;
constexpr double kFlightControlRise = 100.0;

void countEvent(const char* event, const std::string& label = {}) {
    services::Analytics::shared().event(event, label);
}

}  // namespace

ZOPTeamViewController::ZOPTeamViewController() = default;

// An id set on the page takes precedence over the item's own; 0 means that neither is known.
std::int64_t ZOPTeamViewController::teamId() const {
    if (teamId_ != 0) return teamId_;
    return team_ ? team_->id : 0;
}

bool ZOPTeamViewController::isFlashSale() const {
    return team_ && team_->vuz != 0;
}

// The group sent along with analytics events. A flash-sale item has its own group, a shop item
// takes its shop's, and "0" stands for a missing item or shop.
std::string ZOPTeamViewController::groupLabel() const {
    if (!team_) return "0";
    if (team_->vuz != 0) return std::to_string(team_->group_id);
    return std::to_string(team_->partner ? team_->partner->group_id : 0);
}

void ZOPTeamViewController::viewDidLoad() {
    ZOPItemPageController::viewDidLoad();
    loadData();
    observeNotifications();
    countEvent(kEventTeamDetailLast, fromPage_);
}

void ZOPTeamViewController::observeNotifications() {
    auto& centre = core::NotificationCenter::defaultCenter();
    bag().add(centre.addObserver(
        kZOPShopCarChangeNotify,
        core::guard(weak_from_this(), [this](const core::Notification& notification) {
            // Lines of other shops leave the bar alone; a dropped cart (no line) does not.
            const auto* line = static_cast<const ZOPShopCarTeam*>(notification.object);
            if (line != nullptr && line->team() && team_ && line->team()->partner_id != team_->partner_id)
                return;
            refreshUIWithShopCar();
        })));
    bag().add(centre.addObserver(kVUZPartnerExpressStatusChangeNotification,
                                 core::guard(weak_from_this(), [this](const core::Notification&) {
                                     // The delivery status concerns flash-sale shops only, so
                                     // pages of other shops skip the refresh.
                                     if (team_ && team_->partner && team_->partner->vuz != 0)
                                         refreshUIWithShopCar();
                                 })));
}

ui::View* ZOPTeamViewController::bottomBar() const {
    return bottomView_.get();
}

void ZOPTeamViewController::viewDidLayoutSubviews() {
    ZOPItemPageController::viewDidLayoutSubviews();
    // Only the y is changed, and it is computed anew in each layout pass. In a view 667 high, a
    // button 50 high lands at 667 - 10 - 50 = 607.
    if (shopCarButton_) {
        ui::Rect button = shopCarButton_->frame();
        button.origin.y = view()->bounds().height() - kCartButtonMargin - button.height();
        shopCarButton_->setFrame(button);
    }
}

void ZOPTeamViewController::loadData() {
    // Only the newest load may fill the page.
    if (request_) request_->cancel();
    if (fbibannerrequest_) fbibannerrequest_->cancel();
    hudPostLoading(*view(), texts::loading);
    auto& api = ZOPNetAPIManager::sharedManager();
    request_ = bag().add(api.getTeamWithId(
        teamId(), core::guard(weak_from_this(), [this](const std::optional<ZOPTeam>& team,
                                                       const ZOPNetAPIManager::Error& error) {
            // A cancelled request was replaced by a newer load, so neither that load's HUD nor the
            // page's content may be touched.
            if (error && error->isCancelled()) return;
            hudCleanUp(*view(), true);
            if (team) {
                // The order matters from here: groupLabel, refreshUI and loadHongbao all read
                // team_, and refreshUIWithShopCar needs the bar that refreshUI creates.
                team_ = std::make_shared<ZOPTeam>(*team);
                countEvent(kEventTeamDetailColumn, groupLabel());
                refreshUI();
                if (cartable()) refreshUIWithShopCar();
                loadHongbao();
            } else if (error) {
                itemLoadFailed(error->message());
            }
            // Runs after a failure too, rebuilding the rows from whatever item the page still
            // holds.
            updateDatasource();
        })));
    // The item's kind is unknown until it has loaded, so a page without an item asks for the
    // banner as well. Only flashSaleSections uses the result; once a shop item is held, later
    // loads skip the request.
    if (!team_ || team_->vuz != 0) {
        fbibannerrequest_ = bag().add(api.v130TeamfbibannerWithBlock(
            core::guard(weak_from_this(),
                        [this](const std::optional<ZOPBanner>& banner, const ZOPNetAPIManager::Error& error) {
                            if (error && error->isCancelled()) return;
                            // Any reply without a banner, a failed one included, clears the
                            // earlier banner and its row.
                            vuzBanner_ = banner ? std::make_shared<ZOPBanner>(*banner) : nullptr;
                            updateDatasource();
                        })));
    }
}

void ZOPTeamViewController::loadHongbao() {
    // Only shop items have a coupon row, so nothing is asked for a flash-sale item.
    if (!team_ || team_->vuz != 0) return;
    bag().add(ZOPNetAPIManager::sharedManager().partnerHongbaoWithPartnerId(
        team_->partner_id, core::guard(weak_from_this(), [this](const std::optional<ZOPHongBao>& hongbao,
                                                                const ZOPNetAPIManager::Error& error) {
            // An error keeps the coupon already held; a successful reply without a coupon clears
            // it, and the rebuilt sections then leave its row out.
            if (!error) hongbao_ = hongbao ? std::make_shared<ZOPHongBao>(*hongbao) : nullptr;
            updateDatasource();
        })));
}

void ZOPTeamViewController::refreshUI() {
    if (!team_) return;
    // The new bar starts outside cart mode, even if the old one was in it. For a cartable item the
    // caller therefore has to follow up with refreshUIWithShopCar, as loadData does.
    createCommonBottomView();
    std::vector<std::string> urls;
    if (team_->vuz != 0) {
        urls = team_->topImagesArr;
    } else {
        // A shop item shows the first few of its introduction pictures at the top, and their
        // number can be configured.
        std::int64_t count =
            integerValue(services::Analytics::shared().configParams(kIntroPictureCountParameter));
        // This has to come before the cast to an unsigned type, where a negative count would turn
        // into a huge one.
        if (count <= 0) count = kDefaultIntroPictureCount;
        // Never more than the item has: a count of 3 with 2 pictures gives 2, and an item without
        // pictures gives an empty list.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(count), team_->imagesArr.size());
        urls.assign(team_->imagesArr.begin(), team_->imagesArr.begin() + static_cast<std::ptrdiff_t>(n));
    }
    showPictures(urls, team_->title);
    updateBottomView();
}

// New-user, tag-group and presale items are ruled out first, whatever their shop allows. Of the
// rest, flash-sale items always qualify and shop items only when their shop is cartable, so a
// presale item of a cartable shop is still bought directly.
bool ZOPTeamViewController::cartable() const {
    if (!team_ || team_->new_user_only != 0 || team_->taggroup != 0 || team_->presale != 0) return false;
    return team_->vuz != 0 || (team_->partner && team_->partner->cartable != 0);
}

std::shared_ptr<ZOPShopCarPartner> ZOPTeamViewController::shopCarPartner() const {
    return shopCarEntryOf(team_ ? team_->partner : nullptr);
}

void ZOPTeamViewController::createCommonBottomView() {
    if (bottomView_) bottomView_->removeFromSuperview();
    bottomView_ = std::make_shared<ZOPTeamBottomView>();
    bottomView_->buyLimtButton().addAction(
        ui::TouchUpInside, core::guard(weak_from_this(), [this](ui::Control&) { buyLimtButtonClick(); }));
    if (shopCarButton_) {
        // The cart button outlives the bar, so a replacement bar is slipped in beneath it; added
        // on top, it would cover the button.
        view()->insertSubviewBelow(bottomView_, shopCarButton_.get());
    } else {
        view()->addSubview(bottomView_);
    }
    view()->setNeedsLayout();
}

void ZOPTeamViewController::updateBottomView() {
    if (bottomView_ && team_) bottomView_->showPurchaseState(*team_, cartable());
}

void ZOPTeamViewController::refreshUIWithShopCar() {
    if (!cartable() || !bottomView_) return;
    // Made once and kept when the bar is rebuilt. It stays absent for items that cannot go into
    // the cart.
    if (!shopCarButton_) {
        shopCarButton_ = std::make_shared<ZOPShopCarButton>(ui::Point(kCartButtonMargin, 0), false);
        shopCarButton_->addAction(ui::TouchUpInside,
                                  core::guard(weak_from_this(), [this](ui::Control&) { goToShopCar(); }));
        view()->addSubview(shopCarButton_);
        view()->setNeedsLayout();
        // The button is created at y 0. Forcing the layout lets viewDidLayoutSubviews move it to
        // the bottom before its frame is used.
        view()->layoutIfNeeded();
    }
    bottomView_->enterCartMode(shopCarButton_->frame().x() + shopCarButton_->frame().width());
    const auto entry = shopCarPartner();
    // An entry without a shop gives nothing to compute the text from, so the label keeps what it
    // shows.
    if (!entry->partner()) return;
    // Made afresh at each refresh, because it depends on the cart's content and on who is signed
    // in.
    const auto text =
        ZOPCartBarText::make(*entry, *entry->partner(), ZOPSettings::sharedInstance().currentUser(),
                             ZOPCartBarText::itemPageStyle());
    auto& label = bottomView_->consumeCoinLabel();
    // The result comes in one of two forms: plain text when that is set, otherwise the attributed
    // text.
    if (text.plain) {
        label.setText(*text.plain);
    } else {
        label.setAttributedText(text.attributed);
    }
}

void ZOPTeamViewController::buyLimtButtonClick() {
    // Decided at the touch, from the item held at that moment. Adding to the cart asks for no
    // login here, whereas a direct order does.
    if (cartable()) {
        joinShopCar();
        return;
    }
    countEvent(kEventTeamBuy);
    if (ZOPSettings::sharedInstance().currentUser()) {
        placeOrder();
        return;
    }
    if (auto stack = navigation()) {
        ZOPSignInGate::login(stack, core::guard(weak_from_this(), [this](std::int64_t) { placeOrder(); }));
    }
}

void ZOPTeamViewController::joinShopCar() {
    // The cart button exists only once refreshUIWithShopCar has run, and the flight needs it as
    // its target.
    if (!team_ || !bottomView_ || !shopCarButton_) return;
    auto& button = bottomView_->buyLimtButton();
    // The start is the middle of the purchase button. Start and end are converted to the same
    // space so that they can be averaged below.
    const ui::Point begin =
        button.convertPointTo(ui::Point(button.bounds().width() / 2, button.bounds().height() / 2), nullptr);
    const ui::Point end = shopCarButton_->convertPointTo(kShopCarFlightEnd, nullptr);
    // The curve bends halfway between both ends, at a height 100 above the bottom of the screen.
    // From (300, 640) to (35, 620) on a screen 667 high, the control point is (167.5, 567).
    const ui::Point control((begin.x + end.x) / 2, ui::Screen::bounds().height() - kFlightControlRise);
    // Counted when the flight lands, even when the page has gone by then.
    if (addToShopCarFrom(team_, team_->partner, begin, *shopCarButton_, control,
                         [label = groupLabel()] { countEvent(kEventDetailAddToCart, label); }))
        ZOPShopCarButton::announceCount();
}

void ZOPTeamViewController::placeOrder() {
    if (!team_ || !team_->partner) return;
    const auto& shop = team_->partner;
    // A flash-sale shop refuses the order when the chosen city belongs to another shop: with shop
    // 5 and a city assigned to shop 7, the message appears and nothing opens. No city, or a city
    // whose partner_id is 0, lets the order through.
    if (const auto city = ZOPSettings::sharedInstance().city();
        shop->vuz != 0 && city && city->partner_id != 0 && city->partner_id != shop->id) {
        hudPostMessage(*view(), std::string(kRegionRefusalPrefix) + city->name + kRegionRefusalSuffix, 1.0);
        return;
    }
    // A separate entry with this single line and a quantity of 1 is built for the order, instead
    // of taking the one from shopCarPartner(), so the order form does not receive the cart's other
    // lines.
    auto entry = std::make_shared<ZOPShopCarPartner>(shop);
    auto line = std::make_shared<ZOPShopCarTeam>(team_);
    line->setQuantity(1);
    entry->shopCarTeams()[teamId()] = line;
    auto screen =
        ZOPScreenRegistry::shared().makeScreen(ZOPPlaceOrderScreen::kClassName, {{"partnerId", shop->id}});
    // The registry returns a general screen, so the entry can be handed over only if it really is
    // an order screen. This happens before the push, so that the screen has its entry when it
    // appears.
    if (auto* confirmation = dynamic_cast<ZOPPlaceOrderScreen*>(screen.get()))
        confirmation->setShopCarPartner(entry);
    if (auto stack = navigation()) stack->pushViewController(screen, true);
}

void ZOPTeamViewController::goToShopCar() {
    countEvent(kEventDetailShoppingCart, groupLabel());
    // An id of 0 is passed on when the item or its shop is not known.
    const std::int64_t shopId = team_ && team_->partner ? team_->partner->id : 0;
    if (auto stack = navigation()) {
        stack->pushViewController(
            ZOPScreenRegistry::shared().makeScreen(kShopCarScreen, {{"partner_id", shopId}}), true);
    }
}

void ZOPTeamViewController::receiveHongBao() {
    if (ZOPSettings::sharedInstance().currentUser()) {
        receive();
        return;
    }
    if (auto stack = navigation()) {
        // After a login the offer is loaded again instead of being claimed at once; claiming takes
        // another touch on the row.
        ZOPSignInGate::login(stack, core::guard(weak_from_this(), [this](std::int64_t) {
                                 loadHongbao();
                                 tableView().reloadData();
                             }));
    }
}

void ZOPTeamViewController::receive() {
    if (!team_) return;
    countEvent(kEventGetHongbaoInDetail);
    hudPostLoading(*view(), texts::loading);
    bag().add(ZOPNetAPIManager::sharedManager().obtainPartnerHongbaoWithPartnerId(
        team_->partner_id,
        core::guard(weak_from_this(), [this](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
            if (error && error->isCancelled()) return;
            hudCleanUp(*view(), true);
            if (!error && hongbao_) {
                // The coupon is changed in place. The row's model was built from this same
                // pointer, so reloading the table is enough to show it as claimed, without
                // rebuilding the sections.
                hongbao_->obtained = 1;
                hudWithSuccess();
            }
            tableView().reloadData();
        })));
}

void ZOPTeamViewController::hudWithSuccess() {
    showHongbaoClaimResult(*view(), true);
}

std::shared_ptr<ZOPCellModel> ZOPTeamViewController::activityCellModel() const {
    return std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPTeamActivityCell>(team_));
}

// The handler keeps the banner alive by sharing it, but stores the event name as a bare pointer,
// so callers must pass a string that outlives the row, such as a constant.
std::shared_ptr<ZOPCellModel> ZOPTeamViewController::bannerCellModel(const std::shared_ptr<ZOPBanner>& banner,
                                                                     const char* event) {
    return std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPVuzFavorableCell>(banner, [banner, event] {
        countEvent(event);
        ZOPUrlHandle::sharedInstance().handelUrl(banner->url);
    }));
}

std::vector<std::shared_ptr<ZOPSectionModel>> ZOPTeamViewController::shopSections() {
    std::vector<std::shared_ptr<ZOPCellModel>> first{
        std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPProductNameCell>(team_))};
    // The coupon row sits between the name and the activity row, and only while a coupon is held.
    // Its touch comes back to the page, which may ask for a login first.
    if (hongbao_) {
        first.push_back(std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPTeamHongBaoCell>(
            hongbao_, core::guard(weak_from_this(), [this] { receiveHongBao(); }))));
    }
    first.push_back(activityCellModel());
    return {section(std::move(first)),
            section({std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPShopDetailCell>(team_))}),
            section({std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPTeamIntroductionCell>(team_))})};
}

std::vector<std::shared_ptr<ZOPSectionModel>> ZOPTeamViewController::flashSaleSections() {
    auto& settings = ZOPSettings::sharedInstance();
    std::vector<std::shared_ptr<ZOPSectionModel>> sections{
        section({std::make_shared<ZOPCellModel>(ZOPCellModel::ofClass<ZOPVuzProductNameCell>(team_)),
                 activityCellModel()})};
    sections.push_back(section({std::make_shared<ZOPCellModel>(ZOPVuzDelivereCell::currentPlaceRow(
        core::guard(weak_from_this(), [this] { tapDeliveryAddress(); })))}));
    // The banner from the settings comes before the loaded one. Either may be missing, and with
    // neither the section is left out rather than added empty.
    std::vector<std::shared_ptr<ZOPCellModel>> banners;
    if (settings.ad() && settings.ad()->fbiads)
        banners.push_back(bannerCellModel(settings.ad()->fbiads, kEventNewBanner));
    if (vuzBanner_) banners.push_back(bannerCellModel(vuzBanner_, kEventDetailBanner));
    if (!banners.empty()) sections.push_back(section(std::move(banners)));
    sections.push_back(
        section({std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPTeamIntroductionCell>(team_))}));
    return sections;
}

void ZOPTeamViewController::updateDatasource() {
    // Without an item isFlashSale() is false, so the shop layout is the one built.
    setDatasource(isFlashSale() ? flashSaleSections() : shopSections());
}

void ZOPTeamViewController::viewWillAppear(bool animated) {
    ZOPItemPageController::viewWillAppear(animated);
    // Runs at each appearance, so changes made on screens opened from here reach the rows and the
    // bar on return. Before the first load there is no bar, and updateBottomView does nothing.
    updateDatasource();
    updateBottomView();
}

void ZOPTeamViewController::expressChanged() {
    updateDatasource();
    updateBottomView();
}

void ZOPTeamViewController::comeShop(const std::shared_ptr<ZOPTeam>& team) {
    auto* navigation = navigationController();
    if (navigation == nullptr || !team) return;
    // The shop's id on the item is enough here, so this works for an item without its shop object,
    // unlike shopLocation and contactShop.
    navigation->pushViewController(
        ZOPScreenRegistry::shared().makeScreen(kPartnerScreen, {{"partnerId", team->partner_id}}), true);
}

void ZOPTeamViewController::shopLocation(const std::shared_ptr<ZOPTeam>& team) {
    auto* navigation = navigationController();
    if (navigation == nullptr || !team || !team->partner) return;
    navigation->pushViewController(ZOPShopMapLink::mapScreen(*team->partner), true);
}

void ZOPTeamViewController::contactShop(const std::shared_ptr<ZOPTeam>& team) {
    // A shop without a phone number gets no call sheet.
    if (!team || !team->partner || team->partner->mobile().empty()) return;
    ZOPDialLink::offerCall(team->partner->mobile(), view().get());
}

void ZOPTeamViewController::finishTimer() {
    // The whole item is fetched again, so the rows and a newly built bar take the sale state from
    // the reply instead of working it out here.
    loadData();
}

void ZOPTeamViewController::teamOperation(const std::shared_ptr<ZOPTeam>& team) {
    countEvent(kEventSaleReducePrice);
    // The row's own item comes first, with the page's as a fallback. The touch is counted even
    // when there is no activity to open.
    const auto& item = team ? team : team_;
    if (item && item->operation) ZOPUrlHandle::sharedInstance().handelUrl(item->operation->activity_url);
}

void ZOPTeamViewController::prepareCell(ui::TableViewCell& cell) {
    // Only rows that can report touches take a delegate; others in the table pass through
    // unchanged. shared_from_this requires the page itself to be owned by a shared_ptr.
    if (auto* teamCell = dynamic_cast<ZOPTeamBaseCell*>(&cell)) {
        teamCell->setDelegate(std::static_pointer_cast<ZOPTeamViewController>(shared_from_this()));
    }
}
