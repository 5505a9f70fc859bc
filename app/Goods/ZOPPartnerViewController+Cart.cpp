// The shop page's cart bar and button, its coupon and its contact sheet.
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPCartBarText.h"
#include "app/Goods/ZOPGoodsTexts.h"
#include "app/Goods/ZOPHongbaoClaimHud.h"
#include "app/Goods/ZOPPartnerViewController.h"
#include "app/Goods/ZOPShopCarEntry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPDialLink.h"
#include "app/Shared/ZOPHongBaoView.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "app/Shared/ZOPShopMapLink.h"
#include "platform/core/Guard.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr const char* kShopCarScreen = "ZOPShopCarViewController";
// The header leaves this much beside the coupon ticket: picture, margins and the grey spacer.
constexpr double kHeaderAroundTicket = 120.0;

}  // namespace

// --- The bar and the button ---

void ZOPPartnerViewController::createBottomView() {
    // Both views start hidden and without their final place: setPartner reveals them for a
    // cartable shop, and viewDidLayoutSubviews moves them to the bottom.
    const double w = ui::Screen::bounds().width();
    bottomView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kBarHeight));
    bottomView_->setBackgroundColor(ui::Color::white());
    bottomView_->addSubview(lineWithWidth(w, theme::yellow()));
    bottomView_->setHidden(true);
    bottomLabel_ = rq_labelWithFrame(ui::Rect(kBarTextLeft, 0, w - kBarTextLeft, kBarHeight), theme::font(14),
                                     theme::priceOrange());
    bottomLabel_->setNumberOfLines(2);
    bottomView_->addSubview(bottomLabel_);
    view()->addSubview(bottomView_);

    shopCarButton_ = std::make_shared<ZOPShopCarButton>(ui::Point(kCartButtonMargin, 0), false);
    setBottom(*shopCarButton_, view()->bounds().height() - kCartButtonMargin);
    // Hands over a weak reference, so the button, which the page owns, does not own the page in
    // return.
    shopCarButton_->addAction(ui::TouchUpInside,
                              core::guard(weak_from_this(), [this](ui::Control&) { goToShopCar(); }));
    shopCarButton_->setHidden(true);
    view()->addSubview(shopCarButton_);
}

void ZOPPartnerViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const double height = view()->bounds().height();
    // In a view 600 high the list gets 551, the bar covers 551 to 600 and the button ends at 590,
    // on top of the bar. The bar's text starts at kBarTextLeft to leave the button its room.
    if (partner_ && partner_->cartable != 0) {
        setHeight(*tableView_, height - kBarHeight);
        setBottom(*bottomView_, height);
        setBottom(*shopCarButton_, height - kCartButtonMargin);
    } else {
        setHeight(*tableView_, height);
    }
}

std::shared_ptr<ZOPShopCarPartner> ZOPPartnerViewController::shopCarPartner() const {
    return shopCarEntryOf(partner_);
}

void ZOPPartnerViewController::onShopCarChangeNotify(const ZOPShopCarTeam* line) {
    // The button shows itself on every change of the cart; a shop that is not cartable keeps it hidden.
    if (shopCarButton_) shopCarButton_->setHidden(!partner_ || partner_->cartable == 0);
    // The label does not exist until createBottomView has run, and without a shop there is no text
    // to build.
    if (!partner_ || !bottomLabel_) return;
    // A null line stands for no particular product and refreshes the text for whatever shop is
    // shown; loadData uses that after loading a cartable shop. A line without a team passes too.
    if (line != nullptr && line->team() && line->team()->partner_id != partner_->id) return;
    const auto text =
        ZOPCartBarText::make(*shopCarPartner(), *partner_, std::nullopt, ZOPCartBarText::shopPageStyle());
    // The result carries either a plain text or an attributed one, and the plain one is used when
    // it is present.
    if (text.plain) {
        bottomLabel_->setText(*text.plain);
    } else {
        bottomLabel_->setAttributedText(text.attributed);
    }
}

void ZOPPartnerViewController::goToShopCar() {
    // Outside a navigation controller there is nowhere to push, so the tap does nothing.
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(
            ZOPScreenRegistry::shared().makeScreen(kShopCarScreen, {{"partner_id", partnerId()}}), true);
    }
}

// --- The coupon ---

void ZOPPartnerViewController::loadHongbao() {
    const std::int64_t id = partnerId();
    if (id == 0) return;
    if (request1_) request1_->cancel();
    request1_ = bag().add(ZOPNetAPIManager::sharedManager().partnerHongbaoWithPartnerId(
        id, core::guard(weak_from_this(), [this](const std::optional<ZOPHongBao>& hongbao,
                                                 const ZOPNetAPIManager::Error& error) {
            // Must come before request1_ is cleared: by the time a cancelled request reports back,
            // the field may already hold the request that replaced it.
            if (error && error->isCancelled()) return;
            request1_ = nullptr;
            // An error leaves the present ticket alone; a successful answer without a coupon is
            // what removes it.
            if (error) return;
            setHongbao(hongbao ? std::make_shared<ZOPHongBao>(*hongbao) : nullptr);
        })));
}

void ZOPPartnerViewController::setHongbao(std::shared_ptr<ZOPHongBao> hongbao) {
    hongbao_ = std::move(hongbao);
    // Before createView there is no header to lay out, so the coupon is only stored.
    if (!bgView_) return;
    // One ticket at most: an offer made again replaces it, and no offer takes it away.
    if (hongbaoView_) hongbaoView_->removeFromSuperview();
    hongbaoView_ = nullptr;
    double height = kHeaderHeight;
    if (hongbao_) {
        // The ticket starts at 100, which is 10 below the picture. If it were 70 high, the header
        // would be 190: the ticket ends at 170, and the spacer takes 180 to 190 after a gap of 10.
        hongbaoView_ = std::make_shared<ZOPHongBaoView>(ui::Point(0, bottom(*imageV_) + 10));
        hongbaoView_->setHongbao(*hongbao_);
        hongbaoView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            core::guard(weak_from_this(), [this](ui::GestureRecognizer& tap) {
                // Other states of the recognizer must not start a claim.
                if (tap.state() == ui::GestureState::Ended) tapHongbao();
            })));
        bgView_->addSubview(hongbaoView_);
        height = ZOPHongBaoView::RQCellHeight() + kHeaderAroundTicket;
    }
    setHeight(*bgView_, height);
    setBottom(*spaceView_, height);
    // Comes last because the list takes over the height the header has at this moment.
    installHeader();
}

void ZOPPartnerViewController::tapHongbao() {
    // A signed-in user claims at once. Anyone else signs in first and then has to tap again,
    // because the callback reloads the coupon and does not claim it.
    if (ZOPSettings::sharedInstance().currentUser()) {
        receive();
        return;
    }
    auto* navigation = navigationController();
    if (navigation == nullptr) return;
    ZOPSignInGate::login(std::static_pointer_cast<ui::NavigationController>(navigation->shared_from_this()),
                         core::guard(weak_from_this(), [this](std::int64_t) {
                             loadHongbao();
                             tableView_->reloadData();
                         }));
}

void ZOPPartnerViewController::receive() {
    services::Analytics::shared().event(kClaimEvent);
    hudPostLoading(*view(), texts::loading);
    bag().add(ZOPNetAPIManager::sharedManager().obtainPartnerHongbaoWithPartnerId(
        partnerId(),
        core::guard(weak_from_this(), [this](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
            if (error && error->isCancelled()) return;
            hudCleanUp(*view(), true);
            // The coupon can be gone by the time the answer arrives, hence the check. Marking the
            // stored coupon and setting it again redraws the ticket in place, without another
            // request or a new header height.
            if (!error && hongbao_) {
                hongbao_->obtained = 1;
                if (hongbaoView_) hongbaoView_->setHongbao(*hongbao_);
            }
            // Runs for failures as well, and after the clean-up above, so that the loading HUD is
            // removed before the result is shown.
            hudWithSuccess(!error);
        })));
}

void ZOPPartnerViewController::hudWithSuccess(bool success) {
    showHongbaoClaimResult(*view(), success);
}

// --- Contact ---

void ZOPPartnerViewController::contactPartner() {
    if (!partner_) return;
    services::Analytics::shared().event(kContactEvent);
    auto sheet = std::make_shared<ui::ActionSheet>("", texts::cancel);
    // Copied into the button's handler, which runs later, when a reload may have replaced the
    // shop.
    const std::string mobile = partner_->mobile();
    // Only the dialable characters of the server's number make the call.
    sheet->addButton(mobile, [mobile] {
        // Tested before the event is sent, so a number that gives no link is not counted as a
        // call.
        if (!ZOPDialLink::urlForNumber(mobile)) return;
        services::Analytics::shared().event(kCallEvent);
        ZOPDialLink::call(mobile);
    });
    sheet->addButton(texts::shopAddress, core::guard(weak_from_this(), [this] {
                         auto* navigation = navigationController();
                         // Checked again at the press, since the page may have changed while the
                         // sheet was open.
                         if (navigation == nullptr || !partner_) return;
                         navigation->pushViewController(ZOPShopMapLink::mapScreen(*partner_), true);
                         services::Analytics::shared().event(kApproachEvent);
                     }));
    sheet->showInView(view().get());
}
