// The application delegate: process start, the choice of the first screen, the tabs and the state changes.
#include "app/App/AppDelegate.h"

#include "app/App/DTTabBarController.h"
#include "app/App/DTTabBarItem.h"
#include "app/App/UIViewController+DTTabBarControllerItem.h"
#include "app/App/ZOPMemoryWarnings.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPResidentRefresh.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Shared/ZOPFirstStartScreen.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Application.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceRisk.h"
#include "platform/services/InstalledMapApps.h"
#include "platform/services/LocationService.h"
#include "platform/services/MapView.h"
#include "platform/services/PlaceSearch.h"
#include "platform/services/PushService.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/controllers/IntroPager.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

namespace {

AppDelegate* sharedDelegate = nullptr;
// The my tab's title and its screen's.
constexpr const char* kMyTitle = "我的";

const ui::Color kAccent = theme::barYellow();
const ui::Color kText = theme::darkText();

constexpr double kUnreadCountDelay = 1.0;

}  // namespace

AppDelegate::Services AppDelegate::Services::standard() {
    Services s;
    s.startDeviceRisk = [](const nlohmann::json& options) { services::DeviceRisk::shared().start(options); };
    s.setMapApiKey = [](const std::string& key) {
        services::LocationService::shared().setApiKey(key);
        services::MapView::setApiKey(key);
        services::PlaceSearch::setApiKey(key);
        // The map apps the device has, for the shop map's hand-off.
        services::InstalledMapApps::installFromSettings();
    };
    s.startLocation = [] { DCLocationManager::sharedLocationManager().startLocation(); };
    s.registerPush = [](int types, const nlohmann::json& launchOptions) {
        services::PushService::shared().registerForRemoteNotificationTypes(types);
        services::PushService::shared().setup(launchOptions);
    };
    s.startAnalytics = [](const std::string& version, const std::string& key) {
        auto& analytics = services::Analytics::shared();
        analytics.setAppVersion(version);
        analytics.start(key, kAnalyticsReportPolicy, "");
        analytics.setLogEnabled(false);
    };
    s.updateOnlineConfig = [](const std::string&) { services::Analytics::shared().updateOnlineConfig(); };
    s.registerWeChat = [](const std::string& appId, const std::string& description) {
        services::WeChatApp::shared().registerApp(appId, description);
    };
    s.startReachability = [](std::function<void(std::int64_t)> handler) {
        auto& reachability = net::Reachability::shared();
        reachability.setStatusChangeHandler([handler = std::move(handler)](net::Reachability::Status status) {
            handler(static_cast<std::int64_t>(status));
        });
        reachability.startMonitoring();
    };
    return s;
}

std::string AppDelegate::weChatAppId() {
    return core::Settings::shared().string(kWeChatAppIdSetting);
}

std::vector<std::string> AppDelegate::introImageNames(double width, double height) {
    const std::string prefix = height < 568 ? "4" : (width > 375 ? "6p" : "6");
    return {prefix + "_1.jpg", prefix + "_2.jpg", prefix + "_3.jpg"};
}

const std::vector<std::string>& AppDelegate::introPageTexts() {
    // As resources/make-shell-pictures.py draws them, on every screen size.
    static const std::vector<std::string> texts{
        "家门口的好物 社区里的商店，一键送到家",
        "邻里团购 和邻居一起买，更实惠",
        "社区生活 快递、公告、管家服务都在这里",
    };
    return texts;
}

ui::Rect AppDelegate::introEnterArea() {
    // Around the button drawn at 83% of the page's height, 40% of its width wide, on every screen size.
    return {0.3, 0.78, 0.4, 0.1};
}

AppDelegate::AppDelegate(Services services) : services_(std::move(services)) {
    sharedDelegate = this;
    ZOPAppShell::setDelegate(this);
}

AppDelegate::~AppDelegate() {
    if (sharedDelegate == this) {
        sharedDelegate = nullptr;
        ZOPAppShell::setDelegate(nullptr);
    }
}

AppDelegate* AppDelegate::shared() {
    return sharedDelegate;
}

std::shared_ptr<ui::TabBarController> AppDelegate::tabBarController() const {
    return tabBarController_;
}

std::shared_ptr<ui::NavigationController> AppDelegate::selectedNavigationController() const {
    if (!tabBarController_) {
        return nullptr;
    }
    const auto& controllers = tabBarController_->viewControllers();
    const auto index = tabBarController_->selectedIndex();
    if (index >= controllers.size()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<ui::NavigationController>(controllers[index]);
}

void AppDelegate::setSelectedIndex(std::size_t index) {
    if (tabBarController_) {
        tabBarController_->setSelectedIndex(index);
    }
}

// --- Launch ---

bool AppDelegate::applicationDidFinishLaunching(const nlohmann::json& launchOptions) {
    // The deployment's gateway values, web host and payment addresses are read from the settings file where
    // they are used; nothing of them is compiled in.
    startOutsideServices(launchOptions);
    setUpAppearance();
    window_ = std::make_shared<ui::Window>();
    showIntroOrEnter();
    services_.startAnalytics(ZOPSettings::sharedInstance().currentVersion(),
                             core::Settings::shared().string(kAnalyticsKeySetting));
    services_.updateOnlineConfig(core::Settings::shared().string(kAnalyticsKeySetting));
    autoCheckVersion();
    services_.registerWeChat(weChatAppId(), kWeChatDescription);
    declareUrlSchemes();
    autoLogin(true);
    currentNetworkStatus_ = -1;
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    services_.startReachability([weak](std::int64_t status) {
        if (auto self = weak.lock()) {
            self->reachabilityStatusChanged(status);
        }
    });
    if (launchOptions.is_object()) {
        const auto notification = launchOptions.find("remoteNotification");
        if (notification != launchOptions.end() && notification->is_object()) {
            parseRemoteNotification(*notification);
        }
    }
    return true;
}

void AppDelegate::startOutsideServices(const nlohmann::json& launchOptions) {
    const core::Settings& settings = core::Settings::shared();
    services_.startDeviceRisk({{"partner", settings.string(kDeviceRiskPartnerSetting)}});
    services_.setMapApiKey(settings.string(kMapApiKeySetting));
    services_.startLocation();
    services_.registerPush(kRemoteNotificationTypes, launchOptions);
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    customMessageObserver_ = core::NotificationCenter::defaultCenter().addObserver(
        services::PushService::kCustomMessageNotification, [weak](const core::Notification& notification) {
            if (auto self = weak.lock()) {
                self->networkDidReceiveMessage(notification);
            }
        });
    // A payment the gateway hears of after the wallet or WeChat Pay answered: the resident and the orders
    // shown are read again.
    latePaymentsObserver_ = ZOPResidentRefresh::followLatePayments();
}

void AppDelegate::setUpAppearance() {
    auto& bar = ui::NavigationBar::appearance();
    bar.tintColor = kAccent;
    bar.shadowImage = ui::Image();
    bar.backgroundImage = navBackGroundImage();
    bar.titleTextAttributes = ui::TitleTextAttributes{theme::font(17), kText};
}

void AppDelegate::showIntroOrEnter() {
    if (ui::IntroPager::shouldShow()) {
        const ui::Size screen = window_->bounds().size;
        std::vector<ui::Image> pages;
        for (const std::string& name : introImageNames(screen.width, screen.height)) {
            pages.push_back(ui::Image::named(name));
        }
        std::weak_ptr<AppDelegate> weak = weak_from_this();
        auto pager = std::make_shared<ui::IntroPager>(std::move(pages), [weak] {
            if (auto self = weak.lock()) {
                self->enter();
            }
        });
        pager->setPageTexts(introPageTexts());
        pager->setEnterButton(kIntroEnterTitle, introEnterArea());
        setRoot(std::move(pager));
    } else {
        enter();
    }
    window_->makeKeyAndVisible();
}

void AppDelegate::setRoot(std::shared_ptr<ui::ViewController> root) {
    ui::WindowRoot::setRootViewController(*window_, std::move(root));
}

void AppDelegate::enter() {
    const auto poi = ZOPSettings::sharedInstance().poi();
    if (poi && poi->community_id != 0) {
        enterMainUI();
        return;
    }
    auto screen = ZOPScreenRegistry::shared().makeScreen(ZOPFirstStartScreen::kClassName);
    if (auto* firstStart = dynamic_cast<ZOPFirstStartScreen*>(screen.get())) {
        std::weak_ptr<AppDelegate> weak = weak_from_this();
        firstStart->setResult([weak](const ZOPPoi& served) {
            if (auto self = weak.lock()) {
                ZOPSettings::sharedInstance().setPoi(served);
                self->enterMainUI();
            }
        });
    }
    setRoot(std::make_shared<ui::NavigationController>(std::move(screen)));
}

void AppDelegate::enterMainUI() {
    setRoot(showMainUI());
    fetchAd();
}

// --- Tabs ---

std::shared_ptr<DTTabBarController> AppDelegate::showMainUI() {
    if (!tabBarController_) {
        tabBarController_ = std::make_shared<DTTabBarController>();
        tabBarController_->setDelegate(this);
    }
    loadTabs();
    return tabBarController_;
}

std::shared_ptr<ui::NavigationController> AppDelegate::makeTab(const std::string& className,
                                                               const nlohmann::json& properties,
                                                               const std::string& title,
                                                               const std::string& image) {
    auto root = ZOPScreenRegistry::shared().makeScreen(className, properties);
    root->setHidesBottomBarWhenPushed(false);
    auto nav = std::make_shared<ui::NavigationController>(root);
    setDt_tabBarItem(*nav, DTTabBarItem::tabBarItemWithTitle(title, ui::Image::named(image),
                                                             ui::Image::named(image + "_click")));
    nav->interactivePopGestureRecognizer().setDelegate(this);
    return nav;
}

void AppDelegate::loadTabs() {
    const nlohmann::json grouped = {{"style", 1}};
    nav1_ = makeTab("ZOPHomeViewController", nlohmann::json::object(), "首页", "tab_living");
    nav2_ = makeTab("ZOPNearViewController", nlohmann::json::object(), "周边优惠", "tab_vuz");
    if (!core::UserDefaults::standard().boolean(kNearTabKey)) {
        dt_tabBarItem(*nav2_)->setHintType(DTTabBarItem::kHintDot);
    }
    nav3_ = makeTab("ZOPCommunityServiceViewController", grouped, texts::communityLife, "tab_service");
    nav4_ = makeTab("ZOPMyViewController", grouped, kMyTitle, "tab_my");
    nav4_->viewControllers().front()->setTitle(kMyTitle);
    tabBarController_->setViewControllers({nav1_, nav2_, nav3_, nav4_});
    buildTabbar();
}

void AppDelegate::buildTabbar() {
    const auto& ad = ZOPSettings::sharedInstance().ad();
    if (!ad || !ad->tab || !tabBarController_) {
        return;
    }
    buildTabbarWithTabBarItem(dt_tabBarItem(*nav1_), ad->tab->tab_1.get());
    buildTabbarWithTabBarItem(dt_tabBarItem(*nav2_), ad->tab->tab_2.get());
    buildTabbarWithTabBarItem(dt_tabBarItem(*nav3_), ad->tab->tab_3.get());
    buildTabbarWithTabBarItem(dt_tabBarItem(*nav4_), ad->tab->tab_4.get());
}

void AppDelegate::buildTabbarWithTabBarItem(const std::shared_ptr<DTTabBarItem>& item,
                                            const ZOPTabbar* tabbar) {
    if (tabbar == nullptr || !item) {
        return;
    }
    if (!tabbar->title.empty()) {
        item->setTitle(tabbar->title);
    }
    // A picture that cannot be had leaves the application's own in place.
    const auto load = [](const std::string& url, std::weak_ptr<DTTabBarItem> weak, bool selected) {
        if (url.empty()) {
            return;
        }
        net::ImageLoader::shared().load(
            url, true,
            [weak, selected](const std::optional<std::string>& data, const std::optional<net::HttpError>&,
                             net::ImageLoader::CacheType) {
                auto target = weak.lock();
                if (!target || !data) {
                    return;
                }
                const ui::Image image = ui::Image::fromData(*data, 2.0);
                if (image.isEmpty()) {
                    return;
                }
                if (selected) {
                    target->setSelectedImage(image);
                } else {
                    target->setImage(image);
                }
            });
    };
    load(tabbar->normal_pic, item, false);
    load(tabbar->active_pic, item, true);
}

void AppDelegate::fetchAd() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // lifetime: the application delegate's calls belong to the program, not to a screen.
    ZOPNetAPIManager::sharedManager().v140AdWithBlock(
        [weak](const std::optional<ZOPAdModel>& ad, const ZOPNetAPIManager::Error& error) {
            auto self = weak.lock();
            if (!self || error || !ad) {
                return;
            }
            ZOPSettings::sharedInstance().setAd(std::make_shared<ZOPAdModel>(*ad));
            self->buildTabbar();
        });
}

// --- Token login ---

void AppDelegate::autoLogin(bool atLaunch) {
    if (!ZOPSettings::sharedInstance().currentUser()) {
        return;
    }
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // lifetime: the application delegate's calls belong to the program, not to a screen.
    ZOPNetAPIManager::sharedManager().autologinWithBlock(
        [weak, atLaunch](const std::optional<ZOPUser>&, const ZOPNetAPIManager::Error& error) {
            // A launch whose stored sign-in the gateway no longer knows offers the sign-in after all.
            if (error && atLaunch && !ZOPSettings::sharedInstance().currentUser()) {
                core::NotificationCenter::defaultCenter().post(ZOPSignInGate::kLaunchSignInLapsedNotify);
            }
            auto self = weak.lock();
            if (!self || error) {
                return;
            }
            self->checkPopNeedSignOrder();
            core::MainQueue::after(
                kUnreadCountDelay, core::guard(weak, [] {
                    // lifetime: the application delegate's calls belong to the program, not to a screen.
                    ZOPNetAPIManager::sharedManager().messageunreadcountWithBlock(
                        [](std::optional<std::int64_t> number, const ZOPNetAPIManager::Error& failure) {
                            if (!failure && number) {
                                ZOPSettings::sharedInstance().setNoticeNumber(*number);
                            }
                        });
                }));
        });
}

void AppDelegate::checkPopNeedSignOrder() {
    // lifetime: the application delegate's calls belong to the program, not to a screen.
    ZOPNetAPIManager::sharedManager().popUpNeedSignOrdeBlock(
        [](const nlohmann::json& ids, const ZOPNetAPIManager::Error& error) {
            if (error || !ids.is_array() || ids.empty()) {
                return;
            }
            auto& defaults = core::UserDefaults::standard();
            nlohmann::json stored = defaults.object(kPopNeedSignOrderKey).value_or(nlohmann::json::array());
            if (!stored.is_array()) {
                stored = nlohmann::json::array();
            }
            nlohmann::json fresh = nlohmann::json::array();
            for (const auto& id : ids) {
                if (std::find(stored.begin(), stored.end(), id) == stored.end()) {
                    fresh.push_back(id);
                }
            }
            if (fresh.empty()) {
                return;
            }
            core::NotificationCenter::defaultCenter().post(kPopUndeliveredOrderNotify, {{"ids", fresh}});
            defaults.set(kPopNeedSignOrderKey, ids);  // written to its file at once
        });
}

// --- Tab selection and the back swipe ---

bool AppDelegate::tabBarControllerShouldSelect(ui::TabBarController&, ui::ViewController& next) {
    if (nav2_ && &next == nav2_.get() && !core::UserDefaults::standard().boolean(kNearTabKey)) {
        if (auto item = dt_tabBarItem(*nav2_)) {
            item->setHintType(DTTabBarItem::kHintNone);
        }
        core::UserDefaults::standard().set(kNearTabKey, true);  // written to its file at once
    }
    return true;
}

bool AppDelegate::gestureRecognizerShouldBegin(ui::GestureRecognizer&) {
    const auto nav = selectedNavigationController();
    return nav && nav->viewControllers().size() > 1;
}

// --- Application state ---

void AppDelegate::applicationDidEnterBackground() {
    core::Application::shared().setApplicationIconBadgeNumber(1);
    core::Application::shared().setApplicationIconBadgeNumber(0);
}

void AppDelegate::applicationWillEnterForeground() {
    core::Application::shared().setApplicationIconBadgeNumber(1);
    core::Application::shared().setApplicationIconBadgeNumber(0);
    core::ApplicationLifecycle::shared().cancelAllLocalNotifications();
    services_.startLocation();
    fetchAd();
}

void AppDelegate::applicationDidBecomeActive() {
    if (const auto city = ZOPSettings::sharedInstance().city()) {
        services::Analytics::shared().event(ZOPSettings::kCityStatEvent, city->name);
    }
    ZOPUrlHandle::sharedInstance().checkPaste();
}

void AppDelegate::applicationDidReceiveMemoryWarning() {
    net::ImageCache::shared().clearMemory();
    releaseReusePools();
}
