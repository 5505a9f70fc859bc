#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Foundation/ZOPAppShell.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/ApplicationDelegate.h"
#include "platform/core/Notification.h"
#include "platform/core/ObserverToken.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/geometry/Rect.h"
#include "platform/ui/gestures/GestureRecognizer.h"

namespace services {
struct WeChatResponse;
}
namespace ui {
class NavigationController;
class Window;
}  // namespace ui

class DTTabBarController;
class DTTabBarItem;
class ZOPTabbar;

// The application delegate: starts the outside services, sets the process-wide values, creates the window,
// shows the intro once per build, chooses between the first-start screen and the four tabs, keeps the tabs'
// look in step with the server, signs a stored user in again, and answers everything that reaches the
// application from outside (links, shortcuts, notifications, WeChat, reachability, the version check).
class AppDelegate : public core::ApplicationDelegate,
                    public ZOPAppShell,
                    public ui::TabBarControllerDelegate,
                    public ui::GestureRecognizerDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
  public:
    // User defaults written here.
    static constexpr const char* kNearTabKey = "zopneartabkey";
    static constexpr const char* kPopNeedSignOrderKey = "ZOPPopNeedSignOrder";
    // Posted with {"ids": the new delivered-order ids} after the token login.
    static constexpr const char* kPopUndeliveredOrderNotify = "popUndeliveredOrder";
    // Posted when the network comes back.
    static constexpr const char* kNetworkChangeReachableNotify = ZOPSettings::kNetworkChangeReachableNotify;

    // Settings-file keys of the values the launch hands to outside services (never compiled in).
    static constexpr const char* kDeviceRiskPartnerSetting = "deviceRiskPartner";
    static constexpr const char* kMapApiKeySetting = "mapApiKey";
    static constexpr const char* kAnalyticsKeySetting = "analyticsKey";
    static constexpr const char* kWeChatAppIdSetting = "weChatAppId";
    static constexpr const char* kWeChatDescription = "Quilvane";
    // The push notification kinds asked for: badge, sound and alert.
    static constexpr int kRemoteNotificationTypes = 7;
    // The analytics report policy.
    static constexpr int kAnalyticsReportPolicy = 1;

    // The WeChat application id of the settings file.
    static std::string weChatAppId();

    // What the launch asks of the outside services, in launch order. The defaults reach the platform's
    // services; tests replace them with recorders.
    struct Services {
        std::function<void(const nlohmann::json& options)> startDeviceRisk;
        // The same key to the location service, the 2D map and the place search, in that order.
        std::function<void(const std::string& key)> setMapApiKey;
        std::function<void()> startLocation;
        std::function<void(int types, const nlohmann::json& launchOptions)> registerPush;
        std::function<void(const std::string& version, const std::string& key)> startAnalytics;
        std::function<void(const std::string& key)> updateOnlineConfig;
        std::function<void(const std::string& appId, const std::string& description)> registerWeChat;
        // Installs the reachability handler and starts monitoring.
        std::function<void(std::function<void(std::int64_t status)> handler)> startReachability;

        static Services standard();
    };

    // The intro pages for a screen of this size (in points).
    static std::vector<std::string> introImageNames(double width, double height);
    // What the intro pictures show, read to a screen reader: each page's texts, and the way on that the last
    // page draws (its title and where it lies, in fractions of the page).
    static const std::vector<std::string>& introPageTexts();
    static constexpr const char* kIntroEnterTitle = "立即体验";
    static ui::Rect introEnterArea();

    explicit AppDelegate(Services services = Services::standard());
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The delegate registered as the application's (null before launch).
    static AppDelegate* shared();

    const std::shared_ptr<ui::Window>& window() const { return window_; }
    // The main tab bar: null until the first entry into the tabs, then the same for the whole process.
    const std::shared_ptr<DTTabBarController>& dtTabBarController() const { return tabBarController_; }
    const std::shared_ptr<ui::NavigationController>& nav1() const { return nav1_; }
    const std::shared_ptr<ui::NavigationController>& nav2() const { return nav2_; }
    const std::shared_ptr<ui::NavigationController>& nav3() const { return nav3_; }
    const std::shared_ptr<ui::NavigationController>& nav4() const { return nav4_; }
    void setCurrentNetworkStatus(std::int64_t status) { currentNetworkStatus_ = status; }

    // ZOPAppShell: what the lower layers and the router ask of the shell.
    void fetchAd() override;
    std::int64_t currentNetworkStatus() const override { return currentNetworkStatus_; }
    std::shared_ptr<ui::TabBarController> tabBarController() const override;
    std::shared_ptr<ui::NavigationController> selectedNavigationController() const override;
    void setSelectedIndex(std::size_t index) override;
    std::shared_ptr<ui::Window> keyWindow() const override { return window_; }

    // Process start (returns true) and the choice of the first screen.
    bool applicationDidFinishLaunching(const nlohmann::json& launchOptions) override;
    void enter();
    // The tab bar controller after (re)building the tabs; made on the first call.
    std::shared_ptr<DTTabBarController> showMainUI();
    void loadTabs();
    void buildTabbar();
    void buildTabbarWithTabBarItem(const std::shared_ptr<DTTabBarItem>& item, const ZOPTabbar* tabbar);
    // Token login of a stored user, then the delivered-order check and, 1 s later, the unread count. At
    // launch, a refusal that signed the resident out announces that the launch's sign-in has lapsed.
    void autoLogin(bool atLaunch = false);

    // The tab bar controller's delegate (clears the second tab's dot) and the tab stacks' back swipe.
    bool tabBarControllerShouldSelect(ui::TabBarController& controller, ui::ViewController& next) override;
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;

    // Application state.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void applicationDidReceiveMemoryWarning() override;

    // What reaches the application from outside (AppDelegate+Callbacks.cpp).
    bool applicationOpenURL(const core::Url& url) override;
    // The schemes this application declares (its own links and the WeChat application id): other
    // applications that open a URL of them reach applicationOpenURL, as WeChat does with its answers.
    void declareUrlSchemes();
    void applicationPerformActionForShortcutItem(const core::ShortcutItem& item,
                                                 const std::function<void(bool)>& completion) override;
    void applicationDidRegisterForRemoteNotifications(const std::string& deviceToken) override;
    void applicationDidFailToRegisterForRemoteNotifications(const std::string& error) override;
    void applicationDidReceiveRemoteNotification(const nlohmann::json& payload) override;
    void applicationDidReceiveLocalNotification(const core::LocalNotification& notification) override;
    // The push service's custom message: signs the stored user in again.
    void networkDidReceiveMessage(const core::Notification& notification);
    // Opens a notification's "action" when the resident opened the notification (application inactive).
    void parseRemoteNotification(const nlohmann::json& payload);
    // WeChat's answer to a payment or a sign-in request.
    void onResp(const services::WeChatResponse& response);
    // Once per launch: offers or forces an update.
    void autoCheckVersion();
    // Every reachability report (-1 unknown, 0 none, 1 mobile, 2 Wi-Fi).
    void reachabilityStatusChanged(std::int64_t status);
    // Tests: what ends the process after a forced update (empty: std::exit again).
    static void setProcessExitForTesting(std::function<void(int code)> exit);

  private:
    void startOutsideServices(const nlohmann::json& launchOptions);
    static void setUpAppearance();
    void showIntroOrEnter();
    void setRoot(std::shared_ptr<ui::ViewController> root);
    void enterMainUI();
    void checkPopNeedSignOrder();
    std::shared_ptr<ui::NavigationController> makeTab(const std::string& className,
                                                      const nlohmann::json& properties,
                                                      const std::string& title, const std::string& image);

    Services services_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<DTTabBarController> tabBarController_;
    std::shared_ptr<ui::NavigationController> nav1_;
    std::shared_ptr<ui::NavigationController> nav2_;
    std::shared_ptr<ui::NavigationController> nav3_;
    std::shared_ptr<ui::NavigationController> nav4_;
    std::int64_t currentNetworkStatus_ = -1;
    core::ObserverToken customMessageObserver_;
    core::ObserverToken latePaymentsObserver_;
};
