#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"
#include "app/Model/ZOPUser.h"

namespace core {
class ObjectCache;
}
class ZOPAdModel;
class ZOPShopCar;

// The resident's state: who is signed in, which city and map point (and so which community) they are in,
// which delivery address they chose, plus process-wide values (unread-notice number, server clock offset,
// versions, device identifier). Screens read it freely and change it only through its setters, which persist
// the value, keep the request headers of the gateway client up to date, keep the push tags in line with the
// user and broadcast each change. Main thread only.
class ZOPSettings {
  public:
    // Notifications (default centre, object null).
    static constexpr const char* kSignInNotify = "ZOPSignInNotify";
    static constexpr const char* kSignOutNotify = "ZOPSignOutNotify";
    static constexpr const char* kCityChangeNotify = "ZOPCityChangeNotify";
    // Posted when the network comes back.
    static constexpr const char* kNetworkChangeReachableNotify = "ZOPNetworkChangeReachable";
    static constexpr const char* kCommunityPoiNotify = "ZOPCommunityPoiNotify";
    static constexpr const char* kNoticeNumberChangeNotify = "ZOPNoticeNumberChangeNotify";
    static constexpr const char* kAdvertisementNotify = "ZOPAdvertisementNotify";

    // Object-cache keys.
    static constexpr const char* kCurrentUserKey = "ZOPCurrentUser";
    static constexpr const char* kCityKey = "ZOPCity";
    static constexpr const char* kPoiKey = "ZOPPoi";
    static constexpr const char* kExpressKey = "ZOPExpress";
    // Keychain keys (service: the bundle identifier).
    static constexpr const char* kUdidKey = "ZOP_UDID";
    static constexpr const char* kUserTokenKey = "ZOPUserToken";
    // Analytics event of a city change.
    static constexpr const char* kCityStatEvent = "kUMCityStat";
    // The cart guard's question when a new point lies in another city.
    static constexpr const char* kCityChangeEmptiesCartText = "切换城市将清空购物车";

    using Callback = std::function<void(bool)>;

    // What the settings ask of outside services. The defaults reach the platform's services; tests replace
    // them.
    struct Services {
        // Hands the push service the tag set and alias; its answer is ignored.
        std::function<void(const std::vector<std::string>& tags, const std::string& alias)>
            setPushTagsAndAlias;
        // Reports an analytics event with a label.
        std::function<void(const std::string& event, const std::string& label)> reportEvent;
    };

    static ZOPSettings& sharedInstance();

    // The cache that keeps the resident's state and the page caches across launches.
    static core::ObjectCache& objectCache();

    // --- State kept across launches; every read asks the store again. ---

    // The signed-in user, none when signed out. Its token is kept in the keychain, not in the cache.
    std::optional<ZOPUser> currentUser() const;
    // Signs in (a user with an id) or out (none, or a user whose id is 0). Each resident's cart is theirs
    // while the program runs: signing out or another resident signing in puts it aside until they sign in
    // again, and nobody else (the guest neither) sees it. A cart filled signed out goes with the resident who
    // signs in, together with the shops of their own cart that it lacks.
    void setCurrentUser(const std::optional<ZOPUser>& user);

    std::optional<ZOPCity> city() const;
    // A city with another id is announced (header, notification, analytics, advertisement); none is ignored.
    void setCity(const std::optional<ZOPCity>& city);

    std::optional<ZOPPoi> poi() const;
    // Makes the point current (callback YES) unless it is none or the resident keeps a cart of another city
    // (callback NO). Another point than the current one sets "community-id" and posts kCommunityPoiNotify.
    void setPoi(const std::optional<ZOPPoi>& poi, Callback callback);
    void setPoi(const std::optional<ZOPPoi>& poi) {
        setPoi(poi, [](bool) {});
    }

    std::optional<ZOPExpress> express() const;
    // Chooses the delivery address (none forgets it). An address at another point makes that point current
    // first, through the cart guard; an address without a point is stored without touching cart or point.
    void setExpress(const std::optional<ZOPExpress>& express, Callback callback);
    void setExpress(const std::optional<ZOPExpress>& express) {
        setExpress(express, [](bool) {});
    }

    // The cart guard: YES at once for a point in the current city or with an empty cart; otherwise asks
    // "切换城市将清空购物车": "确定" empties the cart and answers YES, "取消" answers NO.
    void checkShopCarWithNewPoi(const ZOPPoi& poi, Callback callback);

    // The last advertisement record. Setting one downloads its picture unless that version was shown in its
    // city already, then posts kAdvertisementNotify with {"cityId", "image": the picture's bytes}.
    const std::shared_ptr<ZOPAdModel>& ad() const { return ad_; }
    void setAd(std::shared_ptr<ZOPAdModel> ad);
    // The user-defaults key of the advertisement version last shown in a city.
    static std::string lastAdVersionKey(std::int64_t cityId);

    // The in-memory cart, made empty on first use.
    const std::shared_ptr<ZOPShopCar>& shopCar();
    void setShopCar(std::shared_ptr<ZOPShopCar> cart) { shopCar_ = std::move(cart); }

    // --- Values of this process ---

    std::int64_t serverTime() const { return serverTime_; }
    void setServerTime(std::int64_t offset) { serverTime_ = offset; }
    std::int64_t noticeNumber() const { return noticeNumber_; }
    // Stores the number and posts kNoticeNumberChangeNotify, also when it did not change.
    void setNoticeNumber(std::int64_t number);
    bool isPopWindow() const { return isPopWindow_; }
    void setIsPopWindow(bool shown) { isPopWindow_ = shown; }

    // The application version (short version) and build number, read from the bundle on first use.
    const std::string& currentVersion();
    void setCurrentVersion(const std::string& version) { currentVersion_ = version; }
    const std::string& shortCurrentVersion();
    void setShortCurrentVersion(const std::string& build) { shortCurrentVersion_ = build; }

    // --- Derived values ---

    // The device identifier, made once and kept in the keychain.
    std::string udid() const;
    // The current point's community; 0 without a point.
    std::int64_t communityId() const;
    // Object-cache keys of the current community's page data.
    std::string homeDataKey() const;
    std::string nearDataKey() const;
    std::string partnersDataKey() const;

    // Tests: other outside services; reset() forgets this process's values.
    void setServices(Services services) { services_ = std::move(services); }
    void resetForTesting();

  private:
    ZOPSettings();
    void signOut();
    // The resident the cart belongs to (0: the guest): the one signed in last in this process, else the one
    // found stored.
    std::int64_t cartOwner() const;
    // Shows `resident`'s cart (0: the guest's), putting the one shown aside for its owner.
    void handCartTo(std::int64_t resident);
    void setTags(const std::vector<std::string>& tags, const std::string& alias);

    Services services_;
    std::shared_ptr<ZOPAdModel> ad_;
    std::shared_ptr<ZOPShopCar> shopCar_;
    std::optional<std::int64_t> cartOwner_;
    // The carts of residents not signed in now, by resident.
    std::map<std::int64_t, std::shared_ptr<ZOPShopCar>> keptCarts_;
    std::int64_t serverTime_ = 0;
    std::int64_t noticeNumber_ = 0;
    bool isPopWindow_ = false;
    std::optional<std::string> currentVersion_;
    std::optional<std::string> shortCurrentVersion_;
};
