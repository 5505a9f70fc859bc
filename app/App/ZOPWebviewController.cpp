#include "app/App/ZOPWebviewController.h"

#include <typeinfo>

#include <nlohmann/json.hpp>

#include "app/App/ZOPWebBridgeLink.h"
#include "app/App/ZOPWebLinkDecision.h"
#include "app/App/ZOPWebPageAddress.h"
#include "app/App/ZOPWebRemind.h"
#include "app/App/ZOPWebUserAgent.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/NSURL+Common.h"
#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/RQActionOnCalendar.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "app/Shared/ZOPWebLinks.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"
#include "platform/web/NavigationPolicy.h"

namespace {

constexpr const char* kShopCarScreen = "ZOPShopCarViewController";

}  // namespace

void ZOPWebviewController::registerScreen() {
    web::NavigationPolicy::addLinkScheme(ZOPUrlHandle::kScheme);
    ZOPScreenRegistry::shared().registerScreen(kClassName, [](const nlohmann::json& properties) {
        auto screen = std::make_shared<ZOPWebviewController>();
        screen->setUrl(properties.value("url", std::string()));
        screen->setUrlStr(properties.value("urlStr", std::string()));
        screen->setTitle(properties.value("title", std::string()));
        return screen;
    });
}

ZOPWebviewController::ZOPWebviewController() = default;

ZOPWebviewController::~ZOPWebviewController() = default;

void ZOPWebviewController::setUrl(const std::string& url) {
    url_ = ZOPWebPageAddress::withCommunityId(url, ZOPSettings::sharedInstance().communityId());
}

void ZOPWebviewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    const ui::NavigationController* stack = navigationController();
    const auto& screens =
        stack ? stack->viewControllers() : std::vector<std::shared_ptr<ui::ViewController>>{};
    std::size_t index = screens.size();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].get() == this) index = i;
    }
    if (screens.size() >= 2 && index >= 1 && index < screens.size() &&
        isExactlyWebPage(screens[index - 1].get())) {
        initNaviBar();
    } else {
        rq_addNavBarBackButton(*this, core::guard(weak_from_this(), [this] { rq_popBack(); }));
    }
    shareButton_ = rq_addRightBarButtonItemWithImageName(
        *this, kShareImage, texts::share, core::guard(weak_from_this(), [this] { shareAction(); }));
    shareButton_->setHidden(true);
    firstTime_ = true;
    setUpWebView();
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        ZOPSettings::kSignInNotify,
        core::guard(weak_from_this(), [this](const core::Notification&) { loginOnState(); })));
}

void ZOPWebviewController::setUpWebView() {
    webView_ = std::make_shared<web::WebView>(view()->bounds());
    ZOPWebUserAgent::apply(webView_->userAgents());
    webView_->setDelegate(this);
    webView_->setBackgroundColor(view()->backgroundColor());
    if (shopCarBtn_) {
        view()->insertSubviewBelow(webView_, shopCarBtn_.get());
    } else {
        view()->addSubview(webView_);
    }
    refreshHeader_ = ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] {
        firstTime_ = true;
        loadData();
    }));
    webView_->scrollView().addSubview(refreshHeader_);
    loadData();
}

void ZOPWebviewController::loadData() {
    pageShown_ = false;
    if (!urlStr_.empty()) {
        webView_->loadFile(urlStr_);
        return;
    }
    if (const auto address = core::Url::parse(url_); address && !address->isRelative()) {
        webView_->loadUrl(*address);
    }
}

void ZOPWebviewController::loginOnState() {
    if (webView_) {
        webView_->setDelegate(nullptr);
        webView_->removeFromSuperview();
    }
    failureView_.reset();
    setUpWebView();
}

void ZOPWebviewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const ui::Rect bounds = view()->bounds();
    if (webView_) webView_->setFrame(bounds);
    if (shopCarBtn_) {
        ui::Rect frame = shopCarBtn_->frame();
        frame.origin.y = bounds.height() - kCartButtonInset - frame.height();
        shopCarBtn_->setFrame(frame);
    }
}

bool ZOPWebviewController::shouldStartLoadWithRequest(web::WebView& webView,
                                                      const web::NavigationAction& action) {
    const ZOPWebLinkDecision::Page page{urlStr_, url_, firstTime_, webView.url()};
    const auto outcome = ZOPWebLinkDecision::decide(action.url, page);
    using Action = ZOPWebLinkDecision::Action;
    switch (outcome.action) {
        case Action::Load:
            return true;
        case Action::Stop:
            return false;
        case Action::Bridge:
            return bridge(action.url);
        case Action::Router:
            ZOPUrlHandle::sharedInstance().handelUrl(action.url.string());
            return false;
        case Action::OpenPage:
            openPage(outcome.address);
            return false;
    }
    return false;
}

bool ZOPWebviewController::bridge(const core::Url& url) {
    const ZOPWebBridgeLink link(url);
    const std::string& host = link.host();
    if (host == "share") return shareLink(link);
    if (host == "showcart") {
        createShopCarView();
        return false;
    }
    if (host == "addtocart") {
        addToCartLink(link);
        return false;
    }
    remindLink(link);
    return true;
}

bool ZOPWebviewController::shareLink(const ZOPWebBridgeLink& link) {
    if (!link.sharesNow()) return true;
    if (shareButton_) shareButton_->setHidden(false);
    shareTitle_ = link.value("title");
    shareDes_ = link.value("content");
    shareImageUrl_ = link.value("image");
    shareUrl_ = link.value("url");
    return false;
}

void ZOPWebviewController::addToCartLink(const ZOPWebBridgeLink& link) {
    const auto item = link.cartItem();
    if (!item) return;
    createShopCarView();
    addShopCar(item->team, item->partner, item->point);
}

void ZOPWebviewController::remindLink(const ZOPWebBridgeLink& link) {
    auto calendar = calendarFactory_ ? calendarFactory_() : std::make_shared<RQActionOnCalendar>();
    // The answer may come after the resident decided on calendar access, when the page may be gone.
    ZOPWebRemind::serve(link.query(), calendar,
                        core::guard(weak_from_this(), [this](const std::string& script) {
                            if (webView_) webView_->evaluateJavaScript(script);
                        }));
}

void ZOPWebviewController::openPage(const std::string& address) {
    auto page = std::make_shared<ZOPWebviewController>();
    page->setUrl(address);
    if (auto* stack = navigationController()) stack->pushViewController(page, true);
}

void ZOPWebviewController::webViewDidFinishLoad(web::WebView& webView) {
    if (title().empty()) setTitle(webView.title());
    firstTime_ = false;
    pageShown_ = true;
    if (failureView_) failureView_->removeFromSuperview();
    failureView_.reset();
    endRefreshing();
}

void ZOPWebviewController::didFailLoadWithError(web::WebView&, const std::string&) {
    // A link the page follows after it showed (or one refused here) fails without taking the page away.
    if (pageShown_) return;
    showLoadFailure();
    // The resident pulls again to retry: the header must be free for it.
    endRefreshing();
}

void ZOPWebviewController::showLoadFailure() {
    if (failureView_ || !webView_) return;
    ui::ScrollView& scroll = webView_->scrollView();
    failureView_ = std::make_shared<RQTablePlaceholderView>(ui::Rect(ui::Point(), scroll.bounds().size));
    failureView_->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    failureView_->setBackgroundColor(view()->backgroundColor());
    failureView_->imageView().setImage(ui::Image::named(kLoadFailedImage));
    failureView_->label().setText(kLoadFailedText);
    // In the page's scroll view, so that a pull on it still reaches the refresh header.
    scroll.addSubview(failureView_);
}

void ZOPWebviewController::endRefreshing() {
    if (refreshHeader_ && refreshHeader_->isRefreshing()) refreshHeader_->endRefreshing();
}

void ZOPWebviewController::createShopCarView() {
    if (shopCarBtn_) return;
    shopCarBtn_ = std::make_shared<ZOPShopCarButton>(ui::Point(kCartButtonInset, 0), false);
    shopCarBtn_->addAction(ui::TouchUpInside,
                           core::guard(weak_from_this(), [this](ui::Control&) { goToShopCar(); }));
    view()->addSubview(shopCarBtn_);
    view()->setNeedsLayout();
}

void ZOPWebviewController::addShopCar(const std::shared_ptr<ZOPTeam>& team,
                                      const std::shared_ptr<ZOPPartner>& partner, ui::Point joinBtnPoint) {
    const auto& cart = ZOPSettings::sharedInstance().shopCar();
    if (!cart->canAddTeam(team, partner)) return;
    cart->addTeam(team, partner);
    ui::Window* window = ui::Window::keyWindow();
    if (!window || !webView_ || !shopCarBtn_) return;
    const ui::Point begin = webView_->convertPointTo(joinBtnPoint, window);
    const ui::Point end = shopCarBtn_->convertPointTo(ui::Point(kFlightEndX, kFlightEndY), window);
    moveAnimiatonWithBeginPoint(*window, begin, end, core::guard(weak_from_this(), [this] {
        if (!shopCarBtn_) return;
        if (auto badge = badgeView(*shopCarBtn_)) heartBeatAnimation(*badge);
    }));
}

void ZOPWebviewController::goToShopCar() {
    if (auto* stack = navigationController()) {
        stack->pushViewController(ZOPScreenRegistry::shared().makeScreen(kShopCarScreen), true);
    }
}

void ZOPWebviewController::shareAction() {
    ZOPUrlHandle::sharedInstance().shareActionWithTitle(shareTitle_, shareDes_, shareImageUrl_, shareUrl_,
                                                        false, false);
}

void ZOPWebviewController::initNaviBar() {
    auto container = std::make_shared<ui::View>(ui::Rect(0, 0, 64, 44));
    auto back = std::make_shared<ui::Button>(ui::Rect(0, 0, 32, 44));
    back->setImage(ui::Image::named(kBackImage));
    ui::setAccessibilityLabel(*back, texts::back);
    back->setImageEdgeInsets(ui::EdgeInsets(0, -6, 0, 0));
    back->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    back->setExclusiveTouch(true);
    back->addAction(ui::TouchUpInside, core::guard(weak_from_this(), [this](ui::Control&) { rq_popBack(); }));
    auto close = std::make_shared<ui::Button>(ui::Rect(32, 0, 32, 44));
    close->setImage(ui::Image::named(kCloseImage));
    ui::setAccessibilityLabel(*close, texts::close);
    close->setExclusiveTouch(true);
    close->addAction(ui::TouchUpInside,
                     core::guard(weak_from_this(), [this](ui::Control&) { clickedCloseItem(); }));
    container->addSubview(back);
    container->addSubview(close);
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withCustomView(container));
}

void ZOPWebviewController::rq_popBack() {
    ui::NavigationController* stack = navigationController();
    if (!stack) return;
    if (stack->presentingViewController() && stack->viewControllers().size() == 1) {
        stack->dismissViewController(true);
        return;
    }
    ::rq_popBack(*this);
}

void ZOPWebviewController::clickedCloseItem() {
    ui::NavigationController* stack = navigationController();
    if (!stack) return;
    if (stack->presentingViewController()) {
        stack->dismissViewController(true);
        return;
    }
    const auto screens = stack->viewControllers();
    for (std::size_t i = screens.size(); i-- > 1;) {
        if (!isExactlyWebPage(screens[i].get())) {
            stack->popToViewController(screens[i].get(), true);
            return;
        }
    }
    stack->popToRootViewController(true);
}

bool ZOPWebviewController::isExactlyWebPage(const ui::ViewController* screen) const {
    return screen && typeid(*screen) == typeid(ZOPWebviewController);
}
