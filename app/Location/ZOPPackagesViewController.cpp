/*
 * Hosts two parcel lists under one tab bar and acts as the delegate for the buttons in their rows.
 * Booking hands the tapped parcel to a new form, and signing asks for confirmation before it sends
 * a request. The parcel objects are shared pointers throughout, so a state set after a server
 * answer is seen by every holder of that parcel.
 */
#include "app/Location/ZOPPackagesViewController.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Location/ZOPPackagesAppointViewController.h"
#include "app/Location/ZOPPostCell.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Shared/ZOPDialLink.h"
#include "platform/core/Guard.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

// The key window, where the sign's HUD shows; the screen's own view when it is not in a window.
ui::View& keyView(ui::ViewController& screen) {
    ui::View* window = screen.view()->window();
    return window != nullptr ? *window : *screen.view();
}

}  // namespace

ZOPPackagesViewController::ZOPPackagesViewController() = default;

void ZOPPackagesViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(texts::postOffice);
    services::Analytics::shared().event(kEvent);
    rq_addNavBarBackButton(*this);

    const auto self = std::static_pointer_cast<ZOPPackagesViewController>(shared_from_this());
    // The screen owns the lists through lists_, so they get a weak delegate; a strong one would
    // form a cycle.
    const std::weak_ptr<ZOPPostCellDelegate> delegate = std::shared_ptr<ZOPPostCellDelegate>(self);
    auto all = std::make_shared<ZOPPackageTableViewController>();
    all->setTitle(kAllTitle);
    auto home = std::make_shared<ZOPPackageTableViewController>();
    home->setTitle(kToHomeTitle);
    // Only the second list gets this value; the first keeps its default.
    home->setTohome(std::string(ZOPPostCell::kToHome));
    lists_ = {all, home};
    for (const auto& list : lists_) list->setDelegate(delegate);
    navTabBarController_ = SCNavTabBarController::initWithSubViewControllers({all, home}, *this, false);
    // An index of -1 matches no tab, so the call below gets past the equality check and the first
    // list receives the scroll-to-top role at the start.
    currentIndex_ = -1;
    updateScrollToTopWithIndex(0);
    navTabBarController_->setItemSelectBlock(
        core::guard(weak_from_this(), [this](std::int64_t index) { updateScrollToTopWithIndex(index); }));
    auto line = lineWithWidth(ui::Screen::bounds().width(), theme::hairline());
    // Moves the line up by its own thickness, so it covers the bar's lower edge instead of lying
    // below it.
    setTop(*line, bottom(navTabBarController_->navTabBar()) - theme::kHairline);
    view()->addSubview(line);
}

void ZOPPackagesViewController::updateScrollToTopWithIndex(std::int64_t index) {
    if (index == currentIndex_) return;
    currentIndex_ = index;
    navTabBarController_->setScrollsToTopIndex(index);
}

void ZOPPackagesViewController::contactSteward(const std::shared_ptr<ZOPPackage>& post) {
    // A parcel without a steward's number offers no call.
    if (!post || post->stewardMobile.empty()) return;
    ZOPDialLink::offerCall(post->stewardMobile, view().get());
}

void ZOPPackagesViewController::yuyue(const std::shared_ptr<ZOPPackage>& post) {
    if (!post) return;
    auto booking = std::make_shared<ZOPPackagesAppointViewController>();
    // The form receives this same object, so a successful booking marks the parcel the caller
    // holds.
    booking->setPost(post);
    if (auto* navigation = navigationController()) navigation->pushViewController(booking, true);
}

// Sends nothing itself: the OK button calls sign with the parcel captured here, and cancelling
// leaves the parcel as it was.
void ZOPPackagesViewController::signPackage(const std::shared_ptr<ZOPPackage>& post) {
    if (!post) return;
    auto alert = std::make_shared<ui::AlertView>(kSignTitle, kSignMessage, texts::cancel);
    alert->addButton(texts::ok, core::guard(weak_from_this(), [this, post] { sign(post); }));
    alert->show();
}

void ZOPPackagesViewController::sign(const std::shared_ptr<ZOPPackage>& post) {
    hudPostLoading(keyView(*this), texts::loading);
    // Remembers the very view that shows the HUD. By the time the answer comes the screen may have
    // left its window, and keyView would then pick a different view.
    std::weak_ptr<ui::View> key = keyView(*this).sharedFromThis();
    // lifetime: not in the bag: the answer marks the parcel even when the resident has left the station.
    ZOPNetAPIManager::sharedManager().packagesignWithPackage_id(
        post->id, [key, post](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
            if (auto view = key.lock()) hudCleanUp(*view);
            if (error) return;
            post->zop_setState(ZOPPostCell::kDelivered);
            // The answer's body is not read, so the receipt time comes from the local clock.
            // ZOPPostCell::stateText prints this field for a delivered parcel.
            post->delivered_time = static_cast<std::int64_t>(core::RunLoop::main().epochSeconds());
        });
}
