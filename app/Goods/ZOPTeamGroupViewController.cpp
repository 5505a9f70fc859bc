/*
 * Loads one group buy's setting and a banner with two independent requests and turns what has
 * arrived into table sections. The setting's reply fills groupBuy_ and team_, then builds the bar
 * and the pictures; both replies end in updateDatasource, which rebuilds the sections from the
 * current members, so they may land in either order. The bar's button passes the sign-in gate
 * before openGroup hands the setting to the order form as JSON.
 */
#include "app/Goods/ZOPTeamGroupViewController.h"

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Goods/ZOPGoodsTexts.h"
#include "app/Goods/ZOPGroupBuyTexts.h"
#include "app/Goods/ZOPGroupCityCell.h"
#include "app/Goods/ZOPGroupPlaceOrderViewController.h"
#include "app/Goods/ZOPGroupPresonCell.h"
#include "app/Goods/ZOPGroupTeamNameCell.h"
#include "app/Goods/ZOPTeamGroupRuleCell.h"
#include "app/Goods/ZOPTeamIntroductionCell.h"
#include "app/Goods/ZOPVuzDelivereCell.h"
#include "app/Goods/ZOPVuzFavorableCell.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPGroupSetting.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Guard.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"

void ZOPTeamGroupViewController::viewDidLoad() {
    ZOPItemPageController::viewDidLoad();
    loadData();
}

void ZOPTeamGroupViewController::loadData() {
    // A link without a usable id names no group buy: nothing is asked, and the page stays as after a failed
    // load.
    if (groupId_ <= 0) return;
    // A repeated load drops the pending requests first, so that an older reply does not overwrite
    // the newer one.
    if (request_) request_->cancel();
    if (request1_) request1_->cancel();
    hudPostLoading(*view(), texts::loading);
    auto& api = ZOPNetAPIManager::sharedManager();
    request_ = bag().add(api.groupBuySetting(
        groupId_, core::guard(weak_from_this(), [this](const std::optional<ZOPGroupSetting>& setting,
                                                       const ZOPNetAPIManager::Error& error) {
            // A cancelled request has been replaced by a newer load, whose loading HUD must stay
            // up, so this returns before the clean-up.
            if (error && error->isCancelled()) return;
            hudCleanUp(*view(), true);
            if (!setting) {
                if (error) itemLoadFailed(error->message());
                return;
            }
            // The page keeps its own copy of the reply. It has to be stored before refreshUI,
            // because createBottomView does nothing without it, and hasItem answers from the same
            // pointer.
            groupBuy_ = std::make_shared<ZOPGroupSetting>(*setting);
            team_ = groupBuy_->teamInfo;
            refreshUI();
            updateDatasource();
        })));
    request1_ = bag().add(api.getGroupBuyBannerWithType(
        kGroupBuyBannerType, core::guard(weak_from_this(), [this](const std::optional<ZOPBanner>& banner,
                                                                  const ZOPNetAPIManager::Error& error) {
            // A failed banner request keeps the banner already held, while a successful reply
            // without one clears it and so removes its section.
            if (error) return;
            banner_ = banner ? std::make_shared<ZOPBanner>(*banner) : nullptr;
            updateDatasource();
        })));
}

void ZOPTeamGroupViewController::refreshUI() {
    // The bar comes first because setupTimer returns without one. A setting without an item still
    // gets its bar, with no pictures and an empty title.
    createBottomView();
    showPictures(team_ ? team_->topImagesArr : std::vector<std::string>{},
                 team_ ? team_->title : std::string());
    if (team_) setupTimer();
}

void ZOPTeamGroupViewController::createBottomView() {
    if (!groupBuy_) return;
    // The previous bar is taken off the page first, otherwise a second load would leave two bars
    // on top of each other.
    if (bottomView_) bottomView_->removeFromSuperview();
    bottomView_ = std::make_shared<ZOPGroupBottomView>(*groupBuy_, team_);
    bottomView_->buyLimtButton().addAction(
        ui::TouchUpInside, core::guard(weak_from_this(), [this](ui::Control&) { buyLimtButtonClick(); }));
    view()->addSubview(bottomView_);
    view()->setNeedsLayout();
}

void ZOPTeamGroupViewController::setupTimer() {
    if (!bottomView_ || !groupBuy_ || !team_) return;
    bottomView_->showOpenState(
        ZOPGroupBottomView::openState(*groupBuy_, *team_, ZOPResidentState::serverNow()));
}

// Rebuilds the whole list each time, in display order: name, cities and size in one section, then
// delivery address, banner if there is one, rules and introduction.
void ZOPTeamGroupViewController::updateDatasource() {
    std::vector<std::shared_ptr<ZOPCellModel>> group{
        std::make_shared<ZOPCellModel>(ZOPCellModel::ofClass<ZOPGroupTeamNameCell>(groupBuy_))};
    // The array test is needed beside the empty test: a JSON string or number is not "empty" and
    // would otherwise bring up the city row.
    if (groupBuy_ && groupBuy_->cityList.is_array() && !groupBuy_->cityList.empty())
        group.push_back(std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPGroupCityCell>(groupBuy_)));
    group.push_back(std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPGroupPresonCell>(groupBuy_)));

    std::vector<std::shared_ptr<ZOPSectionModel>> sections{section(std::move(group))};
    sections.push_back(section({std::make_shared<ZOPCellModel>(ZOPVuzDelivereCell::currentPlaceRow(
        core::guard(weak_from_this(), [this] { tapDeliveryAddress(); })))}));
    if (banner_) {
        // The touch handler holds its own reference to the banner, so replacing banner_ in a later
        // load does not change what this row opens.
        sections.push_back(section({std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPVuzFavorableCell>(
            banner_, [banner = banner_] { ZOPUrlHandle::sharedInstance().handelUrl(banner->url); }))}));
    }
    sections.push_back(
        section({std::make_shared<ZOPCellModel>(ZOPCellModel::ofClass<ZOPTeamGroupRuleCell>(team_))}));
    sections.push_back(
        section({std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPTeamIntroductionCell>(team_))}));
    setDatasource(std::move(sections));
}

void ZOPTeamGroupViewController::buyLimtButtonClick() {
    if (ZOPSettings::sharedInstance().currentUser()) {
        openGroup();
        return;
    }
    // The user id passed on after login is not used; openGroup runs as it would for a user already
    // signed in.
    if (auto stack = navigation())
        ZOPSignInGate::login(stack, core::guard(weak_from_this(), [this](std::int64_t) { openGroup(); }));
}

void ZOPTeamGroupViewController::openGroup() {
    auto stack = navigation();
    // Checked here and not only at the touch, because a login may lie between the two. The event
    // is counted only when the order form is about to be pushed.
    if (!groupBuy_ || !stack) return;
    services::Analytics::shared().event(kEventNeighborCouponOpen);
    stack->pushViewController(
        ZOPScreenRegistry::shared().makeScreen(ZOPGroupPlaceOrderViewController::kClassName,
                                               {{kGroupSettingProperty, groupBuy_->toJSON()}}),
        true);
}
