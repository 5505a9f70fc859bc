/*
 * Keeps the resident's session. User, city, point and address are read back from the object cache,
 * while the carts, the notice number and the clock offset live in memory. The setters store the
 * new value first and then tell the rest of the app through notifications, request headers or push
 * tags. A change of point or address passes the cart guard, whose answer may come later from an
 * alert, so the outcome is reported through a callback. Signing in and out both hand the cart over
 * before the stored user changes, because its owner may have to be read from that user.
 */
#include "app/Manager/ZOPSettings.h"

#include <cstdio>
#include <random>

#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/RQNetAPIClient.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPAdModel.h"
#include "platform/core/Bundle.h"
#include "platform/core/Keychain.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/ImageDownloader.h"
#include "platform/services/Analytics.h"
#include "platform/services/PushService.h"
#include "platform/ui/feedback/AlertView.h"

namespace {

// No entry under the key gives none. The caller gets a value of its own, so filling in the token
// in currentUser does not alter what is stored.
template <class Model>
std::optional<Model> cached(const char* key) {
    auto archive = ZOPSettings::objectCache().object(key);
    if (!archive) return std::nullopt;
    return Model::unarchive(*archive);
}

void post(const char* name) {
    core::NotificationCenter::defaultCenter().post(name);
}

// The token and the device identifier are both filed under this service, so every read, write and
// removal has to name it to meet the same entry.
const std::string& keychainService() {
    return core::Bundle::main().identifier();
}

// A random (version 4) UUID in upper case, as the platform's vendor identifier reads.
std::string makeDeviceIdentifier() {
    std::random_device source;
    unsigned char bytes[16];
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(source() & 0xFF);
    // The high half of byte 6 becomes 4, the version, and the top two bits of byte 8 become 10,
    // the variant: 0xAB turns into 0x4B in the first, 0xFF into 0xBF in the second.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 hyphens and the closing zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Two points are the same place when their map identifiers are equal; a point without one is like no other.
bool samePlace(const std::string& a, const std::string& b) {
    return !a.empty() && a == b;
}

// Prefix "zop_homedata_" and community 12 give "zop_homedata_12_key". Without a point the
// community is 0, so such pages share the key ending in "0_key".
std::string pageKey(const char* prefix, std::int64_t communityId) {
    return std::string(prefix) + std::to_string(communityId) + "_key";
}

}  // namespace

ZOPSettings::ZOPSettings() {
    // The push and analytics services of the platform, until a caller installs others.
    services_.setPushTagsAndAlias = [](const std::vector<std::string>& tags, const std::string& alias) {
        services::PushService::shared().setTags({tags.begin(), tags.end()}, alias, nullptr);
    };
    services_.reportEvent = [](const std::string& event, const std::string& label) {
        services::Analytics::shared().event(event, label);
    };
}

ZOPSettings& ZOPSettings::sharedInstance() {
    static ZOPSettings instance;
    return instance;
}

core::ObjectCache& ZOPSettings::objectCache() {
    static core::ObjectCache cache("ZOPSettings");
    return cache;
}

std::optional<ZOPUser> ZOPSettings::currentUser() const {
    auto user = cached<ZOPUser>(kCurrentUserKey);
    // The archive was stored with its token cleared, so the token is put back here. If the
    // keychain has none, the user still counts as signed in, with an empty token.
    if (user) user->token = core::Keychain::shared().text(keychainService(), kUserTokenKey).value_or("");
    return user;
}

void ZOPSettings::setCurrentUser(const std::optional<ZOPUser>& user) {
    if (!user || user->id == 0) {
        signOut();
        return;
    }
    // Has to run before the new user is stored: while cartOwner_ is unset, the previous owner is
    // read from the cache, which would by then name the new resident.
    handCartTo(user->id);
    // The token stays out of the cache: it lives in the keychain only.
    ZOPUser stored = *user;
    stored.token.clear();
    objectCache().setObject(kCurrentUserKey, stored.archive());
    // An empty token removes the old entry, or the previous user's token would be read back as
    // this user's.
    if (user->token.empty()) {
        core::Keychain::shared().remove(keychainService(), kUserTokenKey);
    } else {
        core::Keychain::shared().setText(keychainService(), kUserTokenKey, user->token);
    }
    post(kSignInNotify);

    auto current = city();
    // The community here is the user's own, whereas signOut tags the community of the current
    // point. A missing city is tagged as "city_0".
    std::vector<std::string> tags{"community_" + std::to_string(user->community_id),
                                  "city_" + std::to_string(current ? current->id : 0), "login"};
    if (!user->gender.empty()) tags.push_back(user->gender);
    setTags(tags, user->mobile);
}

std::int64_t ZOPSettings::cartOwner() const {
    // Once handCartTo has run, its value wins over the store. 0 is a real value here, the guest,
    // and differs from unset.
    if (cartOwner_) return *cartOwner_;
    auto stored = currentUser();
    return stored ? stored->id : 0;
}

void ZOPSettings::handCartTo(std::int64_t resident) {
    const std::int64_t owner = cartOwner();
    cartOwner_ = resident;
    if (owner == resident) return;
    // Extracting takes the kept cart out of the map, so one cart is not both on display and put
    // aside. An empty handle means nothing was kept for this resident.
    auto theirs = keptCarts_.extract(resident);
    auto& shown = shopCar();
    // If the guest's cart has shops 3 and 5 and the kept one 5 and 8, the result has 3, 5 and 8,
    // with shop 5 as the guest filled it. An empty guest cart is simply replaced below.
    if (owner == 0 && shown->quantity() > 0) {
        // What the guest collected is the resident's now, beside what they kept.
        if (theirs) shown->takeEntriesOf(*theirs.mapped());
        ZOPShopCar::postChange(nullptr);
        return;
    }
    // `shown` refers to shopCar_ itself, so the old cart must be kept before the next line
    // replaces it. An empty cart is not worth keeping: its owner gets a new one on return.
    if (owner != 0 && shown->quantity() > 0) keptCarts_[owner] = shown;
    shopCar_ = theirs ? theirs.mapped() : std::make_shared<ZOPShopCar>();
    ZOPShopCar::postChange(nullptr);
}

void ZOPSettings::signOut() {
    // Comes before the cached user is removed. Otherwise, with cartOwner_ unset, the owner would
    // read as 0, the hand-over would stop early and the resident's goods would stay on show for
    // the guest.
    handCartTo(0);
    setNoticeNumber(0);
    objectCache().remove(kCurrentUserKey);
    core::Keychain::shared().remove(keychainService(), kUserTokenKey);
    post(kSignOutNotify);
    auto current = city();
    setTags({"community_" + std::to_string(communityId()),
             "city_" + std::to_string(current ? current->id : 0), "logout"},
            "");
    // The address goes with its user, while city and point stay, so communityId still answers for
    // the same place.
    setExpress(std::nullopt);
}

void ZOPSettings::setTags(const std::vector<std::string>& tags, const std::string& alias) {
    if (services_.setPushTagsAndAlias) services_.setPushTagsAndAlias(tags, alias);
}

std::optional<ZOPCity> ZOPSettings::city() const {
    return cached<ZOPCity>(kCityKey);
}

void ZOPSettings::setCity(const std::optional<ZOPCity>& newCity) {
    if (!newCity) return;
    auto current = city();
    std::int64_t currentId = current ? current->id : 0;
    // Stored even when the id is the same, so that other changed fields are kept. A missing city
    // counts as id 0 in the comparison that follows.
    objectCache().setObject(kCityKey, newCity->archive());
    if (newCity->id == currentId) return;
    // The header is set before the notification, so that requests made by its observers already
    // carry the new city.
    RQNetAPIClient::sharedJsonClient().setHeader("city-id", std::to_string(newCity->id));
    post(kCityChangeNotify);
    if (services_.reportEvent) services_.reportEvent(kCityStatEvent, newCity->name);
    ZOPAppShell::delegate().fetchAd();
}

std::optional<ZOPPoi> ZOPSettings::poi() const {
    return cached<ZOPPoi>(kPoiKey);
}

void ZOPSettings::setPoi(const std::optional<ZOPPoi>& newPoi, Callback callback) {
    if (!newPoi) {
        if (callback) callback(false);
        return;
    }
    auto current = poi();
    // The same place only refreshes the record, with no guard, header or notification. Points with
    // an empty identifier never match and so take the longer way below.
    if (current && samePlace(current->poi, newPoi->poi)) {
        objectCache().setObject(kPoiKey, newPoi->archive());
        if (callback) callback(true);
        return;
    }
    // The guard's alert may answer after this call has returned, so the lambda holds copies and
    // not the caller's reference.
    ZOPPoi point = *newPoi;
    checkShopCarWithNewPoi(point, [point, callback](bool allowed) {
        if (!allowed) {
            if (callback) callback(false);
            return;
        }
        objectCache().setObject(kPoiKey, point.archive());
        RQNetAPIClient::sharedJsonClient().setHeader("community-id", std::to_string(point.community_id));
        post(kCommunityPoiNotify);
        if (callback) callback(true);
    });
}

std::optional<ZOPExpress> ZOPSettings::express() const {
    return cached<ZOPExpress>(kExpressKey);
}

void ZOPSettings::setExpress(const std::optional<ZOPExpress>& newExpress, Callback callback) {
    if (!newExpress) {
        objectCache().remove(kExpressKey);
        if (callback) callback(true);
        return;
    }
    ZOPExpress address = *newExpress;
    auto current = poi();
    // An address without a point changes neither the point nor the cart.
    if (address.poiInfo.poi.empty() || (current && samePlace(current->poi, address.poiInfo.poi))) {
        objectCache().setObject(kExpressKey, address.archive());
        if (callback) callback(true);
        return;
    }
    checkShopCarWithNewPoi(address.poiInfo, [this, address, callback](bool allowed) {
        if (!allowed) {
            if (callback) callback(false);
            return;
        }
        // setPoi asks the guard again, but now it passes at once: either the point is in the
        // current city or the cart has just been emptied. The point is therefore current before
        // the address is stored.
        setPoi(address.poiInfo);
        objectCache().setObject(kExpressKey, address.archive());
        if (callback) callback(true);
    });
}

void ZOPSettings::checkShopCarWithNewPoi(const ZOPPoi& newPoi, Callback callback) {
    auto current = city();
    // An unknown city, or a point with an empty city code, counts as another city, so a cart with
    // goods in it leads to the question.
    if ((current && samePlace(current->code, newPoi.city_code)) || shopCar()->quantity() < 1) {
        if (callback) callback(true);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("", kCityChangeEmptiesCartText, texts::cancel);
    alert->setButtonBlock(alert->cancelButtonIndex(), [callback] {
        if (callback) callback(false);
    });
    alert->setDestructiveButtonIndex(alert->addButton(texts::ok, [this, callback] {
        // The cart is looked up when the button is pressed, so the one emptied is the one shown at
        // that moment. It is empty before the callback hears the answer.
        shopCar()->dropShopCar();
        if (callback) callback(true);
    }));
    alert->show();
}

std::string ZOPSettings::lastAdVersionKey(std::int64_t cityId) {
    return "ZOPLastAdVersionKey_" + std::to_string(cityId);
}

void ZOPSettings::setAd(std::shared_ptr<ZOPAdModel> record) {
    ad_ = std::move(record);
    if (!ad_ || !ad_->ad || ad_->ad->pic.empty()) return;
    const ZOPBanner& banner = *ad_->ad;
    // The version is only read here. Until it is recorded under this key elsewhere, setting the
    // same record again downloads the picture again.
    if (core::UserDefaults::standard().integer(lastAdVersionKey(banner.city_id)) == banner.version) return;
    // Copied because ad_ may be replaced while the download runs, and `banner` with it.
    std::int64_t cityId = banner.city_id;
    net::ImageDownloader::shared().download(
        banner.pic, [cityId](const std::optional<std::string>& data, const std::optional<net::HttpError>&) {
            if (!data) return;
            nlohmann::json info{
                {"cityId", cityId},
                {"image", nlohmann::json::binary(std::vector<std::uint8_t>(data->begin(), data->end()))}};
            core::NotificationCenter::defaultCenter().post(kAdvertisementNotify, std::move(info));
        });
}

// The reference follows the member, so after a hand-over it names the new cart. Copy the pointer
// to hold on to one particular cart.
const std::shared_ptr<ZOPShopCar>& ZOPSettings::shopCar() {
    if (!shopCar_) shopCar_ = std::make_shared<ZOPShopCar>();
    return shopCar_;
}

void ZOPSettings::setNoticeNumber(std::int64_t number) {
    noticeNumber_ = number;
    post(kNoticeNumberChangeNotify);
}

const std::string& ZOPSettings::currentVersion() {
    if (!currentVersion_) currentVersion_ = core::Bundle::main().shortVersion();
    return *currentVersion_;
}

const std::string& ZOPSettings::shortCurrentVersion() {
    if (!shortCurrentVersion_) shortCurrentVersion_ = core::Bundle::main().buildNumber();
    return *shortCurrentVersion_;
}

std::string ZOPSettings::udid() const {
    core::Keychain& keychain = core::Keychain::shared();
    // An empty entry counts as none and is replaced by a new identifier.
    if (auto stored = keychain.text(keychainService(), kUdidKey); stored && !stored->empty()) return *stored;
    std::string made = makeDeviceIdentifier();
    keychain.setText(keychainService(), kUdidKey, made);
    return made;
}

std::int64_t ZOPSettings::communityId() const {
    auto point = poi();
    return point ? point->community_id : 0;
}

std::string ZOPSettings::homeDataKey() const {
    return pageKey("zop_homedata_", communityId());
}

std::string ZOPSettings::nearDataKey() const {
    return pageKey("zop_neardata_", communityId());
}

std::string ZOPSettings::partnersDataKey() const {
    return pageKey("zop_partnersdata_", communityId());
}

void ZOPSettings::resetForTesting() {
    // Leaves the service functions empty instead of restoring the constructor's defaults; setTags
    // and setCity test them before calling. The object cache and the keychain are not touched.
    services_ = Services{};
    ad_.reset();
    shopCar_.reset();
    cartOwner_.reset();
    keptCarts_.clear();
    serverTime_ = 0;
    noticeNumber_ = 0;
    isPopWindow_ = false;
    currentVersion_.reset();
    shortCurrentVersion_.reset();
}
