/*
 * Builds the coupon screen with two tabs, each a list with its own server action. Neither list
 * gets a result block, so both stay outside order mode and only show their coupons. The tab bar
 * reports each selection to updateScrollToTopWithIndex, which passes on only a changed index.
 */
#include "app/Checkout/ZOPRedEnvelopeViewController.h"

#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"

ZOPRedEnvelopeViewController::ZOPRedEnvelopeViewController() = default;

void ZOPRedEnvelopeViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    services::Analytics::shared().event(kEvent);
    setTitle(texts::myRedEnvelopes);
    rq_addNavBarBackButton(*this);
    update();
}

void ZOPRedEnvelopeViewController::update() {
    auto available = std::make_shared<ZOPRedEnvelopeTableViewController>();
    available->setTitle(kAvailableTitle);
    available->setAction(ZOPNetAPIManager::kHongbaoAvailable);
    auto history = std::make_shared<ZOPRedEnvelopeTableViewController>();
    history->setTitle(kHistoryTitle);
    history->setAction(ZOPNetAPIManager::kHongbaoUnavailable);
    lists_ = {available, history};
    navTabBarController_ =
        SCNavTabBarController::initWithSubViewControllers({available, history}, *this, false);
    // -1 matches no tab, so the call with 0 gets past the equality check. Without this reset, a
    // repeated update() while tab 0 was chosen would never give the new tab bar controller its
    // index.
    currentIndex_ = -1;
    updateScrollToTopWithIndex(0);
    navTabBarController_->setItemSelectBlock(
        core::guard(weak_from_this(), [this](std::int64_t index) { updateScrollToTopWithIndex(index); }));
}

void ZOPRedEnvelopeViewController::updateScrollToTopWithIndex(std::int64_t index) {
    if (index == currentIndex_) return;
    currentIndex_ = index;
    navTabBarController_->setScrollsToTopIndex(index);
}
