#include "app/Goods/ZOPTeamViewController.h"

#include <algorithm>
#include <cmath>

#include "app/Account/Public/ZOPExpressPicker.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPHouseStyle.h"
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

constexpr double kHeaderHeight = 0.1;
constexpr double kSectionGap = 10.0;
constexpr double kPurchaseBarHeight = 44.0;
constexpr double kCartButtonMargin = 10.0;
constexpr double kFlightControlRise = 100.0;

void countEvent(const char* event, const std::string& label = {}) {
    services::Analytics::shared().event(event, label);
}

std::shared_ptr<ZOPSectionModel> section(std::vector<std::shared_ptr<ZOPCellModel>> rows) {
    auto model = std::make_shared<ZOPSectionModel>();
    model->setCellModels(std::move(rows));
    return model;
}

}  // namespace

ZOPTeamViewController::ZOPTeamViewController() = default;

ZOPTeamViewController::~ZOPTeamViewController() {
    if (tableView_) {
        tableView_->setDelegate(nullptr);
        tableView_->setDataSource(nullptr);
    }
}

std::int64_t ZOPTeamViewController::teamId() const {
    if (teamId_ != 0) return teamId_;
    return team_ ? team_->id : 0;
}

bool ZOPTeamViewController::isFlashSale() const {
    return team_ && team_->vuz != 0;
}

std::string ZOPTeamViewController::groupLabel() const {
    if (!team_) return "0";
    if (team_->vuz != 0) return std::to_string(team_->group_id);
    return std::to_string(team_->partner ? team_->partner->group_id : 0);
}

void ZOPTeamViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    // The carousel runs under the bar, which stays transparent until the page is scrolled: the view reaches
    // under the bar and the table starts at its top, with no inset for the bar.
    setExtendedLayoutIncludesOpaqueBars(true);
    setAutomaticallyAdjustsScrollViewInsets(false);
    navBackButton_ = rq_addNavBarBackButton(*this);
    navBackButton_->setImage(ui::Image::named("icon_back3"), ui::Normal);
    if (auto* navigation = navigationController())
        navigation->navigationBar().setOverlayColor(ui::Color::clear());
    view()->setBackgroundColor(ZOPHouseStyle::backgroundColor());
    createView();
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
                                     if (team_ && team_->partner && team_->partner->vuz != 0)
                                         refreshUIWithShopCar();
                                 })));
}

std::shared_ptr<ui::NavigationController> ZOPTeamViewController::navigation() {
    auto* navigation = navigationController();
    if (navigation == nullptr) return nullptr;
    return std::static_pointer_cast<ui::NavigationController>(navigation->shared_from_this());
}

void ZOPTeamViewController::createView() {
    const double w = ui::Screen::bounds().width();
    tableView_ = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, w, view()->bounds().height() - kPurchaseBarHeight), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setTableFooterView(std::make_shared<ui::View>());

    autoScrollView_ =
        std::make_shared<RQAutoScrollView>(ui::Rect(0, 0, w, std::ceil(static_cast<float>(w / 320 * 240))));
    const ui::Image placeholder = ui::Image::named("default_image2");
    autoScrollView_->setPlaceHolder(placeholder);
    autoScrollView_->setImageItems({RQScrollViewItem::itemWithTitle("", "", placeholder)});
    tableView_->setTableHeaderView(autoScrollView_);
    view()->addSubview(tableView_);
}

void ZOPTeamViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const double height = view()->bounds().height();
    ui::Rect frame = tableView_->frame();
    frame.size.height = bottomView_ ? height - bottomView_->frame().height() : height;
    tableView_->setFrame(frame);
    if (bottomView_) {
        ui::Rect bar = bottomView_->frame();
        bar.origin.y = height - bar.height();
        bottomView_->setFrame(bar);
    }
    if (shopCarButton_) {
        ui::Rect button = shopCarButton_->frame();
        button.origin.y = height - kCartButtonMargin - button.height();
        shopCarButton_->setFrame(button);
    }
}

void ZOPTeamViewController::loadData() {
    // Only the newest load may fill the page.
    if (request_) request_->cancel();
    if (fbibannerrequest_) fbibannerrequest_->cancel();
    hudPostLoading(*view(), kGoodsLoadingText);
    auto& api = ZOPNetAPIManager::sharedManager();
    request_ = bag().add(api.getTeamWithId(
        teamId(), core::guard(weak_from_this(), [this](const std::optional<ZOPTeam>& team,
                                                       const ZOPNetAPIManager::Error& error) {
            if (error && error->isCancelled()) return;
            hudCleanUp(*view(), true);
            if (team) {
                team_ = std::make_shared<ZOPTeam>(*team);
                countEvent(kEventTeamDetailColumn, groupLabel());
                refreshUI();
                if (cartable()) refreshUIWithShopCar();
                loadHongbao();
            }
            updateDatasource();
        })));
    if (!team_ || team_->vuz != 0) {
        fbibannerrequest_ = bag().add(api.v130TeamfbibannerWithBlock(
            core::guard(weak_from_this(),
                        [this](const std::optional<ZOPBanner>& banner, const ZOPNetAPIManager::Error& error) {
                            if (error && error->isCancelled()) return;
                            vuzBanner_ = banner ? std::make_shared<ZOPBanner>(*banner) : nullptr;
                            updateDatasource();
                        })));
    }
}

void ZOPTeamViewController::loadHongbao() {
    if (!team_ || team_->vuz != 0) return;
    // The answer keeps the page until it arrives.
    auto self = std::static_pointer_cast<ZOPTeamViewController>(shared_from_this());
    ZOPNetAPIManager::sharedManager().partnerHongbaoWithPartnerId(
        team_->partner_id,
        [self](const std::optional<ZOPHongBao>& hongbao, const ZOPNetAPIManager::Error& error) {
            if (!error) self->hongbao_ = hongbao ? std::make_shared<ZOPHongBao>(*hongbao) : nullptr;
            self->updateDatasource();
        });
}

void ZOPTeamViewController::refreshUI() {
    if (!team_) return;
    createCommonBottomView();
    std::vector<std::string> urls;
    if (team_->vuz != 0) {
        urls = team_->topImagesArr;
    } else {
        std::int64_t count =
            integerValue(services::Analytics::shared().configParams(kIntroPictureCountParameter));
        if (count <= 0) count = kDefaultIntroPictureCount;
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(count), team_->imagesArr.size());
        urls.assign(team_->imagesArr.begin(), team_->imagesArr.begin() + static_cast<std::ptrdiff_t>(n));
    }
    RQAutoScrollView::Items items;
    for (const auto& url : urls) items.push_back(RQScrollViewItem::itemWithTitle("title", url, ui::Image()));
    autoScrollView_->setImageItems(std::move(items));
    autoScrollView_->setAutoScrolling(true);
    updateBottomView();
}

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
    if (!shopCarButton_) {
        shopCarButton_ = std::make_shared<ZOPShopCarButton>(ui::Point(kCartButtonMargin, 0), false);
        shopCarButton_->addAction(ui::TouchUpInside,
                                  core::guard(weak_from_this(), [this](ui::Control&) { goToShopCar(); }));
        view()->addSubview(shopCarButton_);
        view()->setNeedsLayout();
        view()->layoutIfNeeded();
    }
    bottomView_->enterCartMode(shopCarButton_->frame().x() + shopCarButton_->frame().width());
    const auto entry = shopCarPartner();
    if (!entry->partner()) return;
    const auto text =
        ZOPCartBarText::make(*entry, *entry->partner(), ZOPSettings::sharedInstance().currentUser(),
                             ZOPCartBarText::itemPageStyle());
    auto& label = bottomView_->consumeCoinLabel();
    if (text.plain) {
        label.setText(*text.plain);
    } else {
        label.setAttributedText(text.attributed);
    }
}

void ZOPTeamViewController::buyLimtButtonClick() {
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
    if (!team_ || !bottomView_ || !shopCarButton_) return;
    auto& button = bottomView_->buyLimtButton();
    const ui::Point begin =
        button.convertPointTo(ui::Point(button.bounds().width() / 2, button.bounds().height() / 2), nullptr);
    const ui::Point end = shopCarButton_->convertPointTo(kShopCarFlightEnd, nullptr);
    const ui::Point control((begin.x + end.x) / 2, ui::Screen::bounds().height() - kFlightControlRise);
    // The flight holds the page until it lands.
    auto self = std::static_pointer_cast<ZOPTeamViewController>(shared_from_this());
    addToShopCarFrom(team_, team_->partner, begin, *shopCarButton_, control,
                     [self] { countEvent(kEventDetailAddToCart, self->groupLabel()); });
}

void ZOPTeamViewController::placeOrder() {
    if (!team_ || !team_->partner) return;
    const auto& shop = team_->partner;
    if (const auto city = ZOPSettings::sharedInstance().city();
        shop->vuz != 0 && city && city->partner_id != 0 && city->partner_id != shop->id) {
        hudPostMessage(*view(), std::string(kRegionRefusalPrefix) + city->name + kRegionRefusalSuffix, 1.0);
        return;
    }
    auto entry = std::make_shared<ZOPShopCarPartner>(shop);
    auto line = std::make_shared<ZOPShopCarTeam>(team_);
    line->setQuantity(1);
    entry->shopCarTeams()[teamId()] = line;
    auto screen =
        ZOPScreenRegistry::shared().makeScreen(ZOPPlaceOrderScreen::kClassName, {{"partnerId", shop->id}});
    if (auto* confirmation = dynamic_cast<ZOPPlaceOrderScreen*>(screen.get()))
        confirmation->setShopCarPartner(entry);
    if (auto stack = navigation()) stack->pushViewController(screen, true);
}

void ZOPTeamViewController::goToShopCar() {
    countEvent(kEventDetailShoppingCart, groupLabel());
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
        ZOPSignInGate::login(stack, core::guard(weak_from_this(), [this](std::int64_t) {
                                 loadHongbao();
                                 tableView_->reloadData();
                             }));
    }
}

void ZOPTeamViewController::receive() {
    if (!team_) return;
    countEvent(kEventGetHongbaoInDetail);
    hudPostLoading(*view(), kGoodsLoadingText);
    bag().add(ZOPNetAPIManager::sharedManager().obtainPartnerHongbaoWithPartnerId(
        team_->partner_id,
        core::guard(weak_from_this(), [this](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
            if (error && error->isCancelled()) return;
            hudCleanUp(*view(), true);
            if (!error && hongbao_) {
                hongbao_->obtained = 1;
                hudWithSuccess();
            }
            tableView_->reloadData();
        })));
}

void ZOPTeamViewController::hudWithSuccess() {
    showHongbaoClaimResult(*view(), true);
}

std::shared_ptr<ZOPCellModel> ZOPTeamViewController::activityCellModel() const {
    return std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPTeamActivityCell>(team_));
}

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
    datasource_ = isFlashSale() ? flashSaleSections() : shopSections();
    if (tableView_) tableView_->reloadData();
}

void ZOPTeamViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    if (tableView_ == nullptr || &scrollView != tableView_.get()) return;
    auto* navigation = navigationController();
    const double y = scrollView.contentOffset().y;
    const ui::Color colour = ui::Color::pattern(navBackGroundImage());
    if (y > kBarFadeStart) {
        if (navigation) {
            navigation->navigationBar().setOverlayColor(
                colour.withAlpha(std::min(1.0, (y - kBarFadeStart) / kBarFadeDistance)));
        }
        navBackButton_->setImage(ui::Image::named("icon_back"), ui::Normal);
        setTitle(team_ ? team_->title : std::string());
    } else {
        if (navigation) navigation->navigationBar().setOverlayColor(colour.withAlpha(0));
        navBackButton_->setImage(ui::Image::named("icon_back3"), ui::Normal);
        setTitle(std::string());
    }
}

void ZOPTeamViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        if (bar.backgroundImage() == navBackGroundImage()) bar.setBackgroundImage(ui::Image());
    }
    scrollViewDidScroll(*tableView_);
    updateDatasource();
    updateBottomView();
}

void ZOPTeamViewController::viewDidAppear(bool animated) {
    ZOPBaseViewController::viewDidAppear(animated);
    scrollViewDidScroll(*tableView_);
}

void ZOPTeamViewController::restoreNavigationBar() {
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().resetOverlay();
        navigation->navigationBar().setBackgroundImage(navBackGroundImage());
    }
}

void ZOPTeamViewController::viewWillDisappear(bool animated) {
    ZOPBaseViewController::viewWillDisappear(animated);
    restoreNavigationBar();
}

void ZOPTeamViewController::viewDidDisappear(bool animated) {
    ZOPBaseViewController::viewDidDisappear(animated);
    restoreNavigationBar();
}

void ZOPTeamViewController::willMoveToParentViewController(ui::ViewController* parent) {
    ZOPBaseViewController::willMoveToParentViewController(parent);
    if (parent == nullptr) restoreNavigationBar();
}

void ZOPTeamViewController::tapDeliveryAddress() {
    countEvent(kEventSwitchAddress);
    if (ZOPSettings::sharedInstance().currentUser()) {
        changeExpress();
        return;
    }
    auto* navigation = navigationController();
    if (navigation == nullptr) return;
    ZOPSignInGate::login(std::static_pointer_cast<ui::NavigationController>(navigation->shared_from_this()),
                         core::guard(weak_from_this(), [this](std::int64_t) { changeExpress(); }));
}

void ZOPTeamViewController::changeExpress() {
    auto* navigation = navigationController();
    if (navigation == nullptr) return;
    ZOPExpressPicker::pushExpressList(
        *navigation, {},
        core::guard(weak_from_this(), [this](const ZOPExpress& express) { takeExpress(express); }));
}

void ZOPTeamViewController::takeExpress(const ZOPExpress& express) {
    ZOPSettings::sharedInstance().shopCar()->checkVuzExpressWithPoi(
        express.poiInfo, core::guard(weak_from_this(), [this, express](bool ok) {
            auto& settings = ZOPSettings::sharedInstance();
            const auto current = settings.express();
            if (!ok || express.id == (current ? current->id : 0)) return;
            settings.setExpress(express);
            updateDatasource();
            updateBottomView();
        }));
}

void ZOPTeamViewController::comeShop(const std::shared_ptr<ZOPTeam>& team) {
    auto* navigation = navigationController();
    if (navigation == nullptr || !team) return;
    navigation->pushViewController(
        ZOPScreenRegistry::shared().makeScreen(kPartnerScreen, {{"partnerId", team->partner_id}}), true);
}

void ZOPTeamViewController::shopLocation(const std::shared_ptr<ZOPTeam>& team) {
    auto* navigation = navigationController();
    if (navigation == nullptr || !team || !team->partner) return;
    navigation->pushViewController(ZOPShopMapLink::mapScreen(*team->partner), true);
}

void ZOPTeamViewController::contactShop(const std::shared_ptr<ZOPTeam>& team) {
    if (!team || !team->partner || team->partner->mobile().empty()) return;
    ZOPDialLink::offerCall(team->partner->mobile(), view().get());
}

void ZOPTeamViewController::finishTimer() {
    loadData();
}

void ZOPTeamViewController::teamOperation(const std::shared_ptr<ZOPTeam>& team) {
    countEvent(kEventSaleReducePrice);
    const auto& item = team ? team : team_;
    if (item && item->operation) ZOPUrlHandle::sharedInstance().handelUrl(item->operation->activity_url);
}

std::int64_t ZOPTeamViewController::numberOfSections(ui::TableView&) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::int64_t ZOPTeamViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    return static_cast<std::int64_t>(datasource_.at(static_cast<std::size_t>(section))->cellModels().size());
}

std::shared_ptr<ui::TableViewCell> ZOPTeamViewController::cellForRow(ui::TableView& table,
                                                                     const ui::IndexPath& path) {
    const auto& row = datasource_.at(static_cast<std::size_t>(path.section))
                          ->cellModels()
                          .at(static_cast<std::size_t>(path.row));
    auto cell = row->cellWithTableView(table);
    if (auto* teamCell = dynamic_cast<ZOPTeamBaseCell*>(cell.get())) {
        teamCell->setDelegate(std::static_pointer_cast<ZOPTeamViewController>(shared_from_this()));
    }
    return cell;
}

std::optional<double> ZOPTeamViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return datasource_.at(static_cast<std::size_t>(path.section))
        ->cellModels()
        .at(static_cast<std::size_t>(path.row))
        ->cellHeight();
}

std::optional<double> ZOPTeamViewController::heightForHeader(ui::TableView&, std::int64_t) {
    return kHeaderHeight;
}

std::optional<double> ZOPTeamViewController::heightForFooter(ui::TableView&, std::int64_t section) {
    return section + 1 == static_cast<std::int64_t>(datasource_.size()) ? kHeaderHeight : kSectionGap;
}

void ZOPTeamViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    const auto& row = datasource_.at(static_cast<std::size_t>(path.section))
                          ->cellModels()
                          .at(static_cast<std::size_t>(path.row));
    if (row->tapBlock()) row->tapBlock()();
}
