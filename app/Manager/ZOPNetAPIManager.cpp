/*
 * Builds the shared gateway manager and the pieces that several requests have in common: device
 * fingerprint, SMS signature, position, address members and payment name. The constructor
 * completes a partial set of sources with defaults once and keeps it const. The helpers call those
 * functions anew each time, so a changed setting or location fix reaches the next request without
 * a new manager.
 */
#include "app/Manager/ZOPNetAPIManager.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIDevice+Hardware.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/Settings.h"
#include "platform/services/DeviceRisk.h"

namespace {

// Both arguments must deduce the same std::function type, so a default whose signature differs
// from its member's does not compile. That is why some lambdas below spell out their return type.
template <class Function>
void fill(Function& member, Function fallback) {
    if (!member) member = std::move(fallback);
}

}  // namespace

ZOPNetAPIManager::Sources ZOPNetAPIManager::Sources::standard(Sources sources) {
    fill(sources.send,
         std::function([](const std::string& api, const nlohmann::json& params, RQNetAPIClient::Block block) {
             return RQNetAPIClient::sharedJsonClient().requestJsonDataWithPath(api, params, std::move(block));
         }));
    fill(sources.location, std::function([]() -> std::optional<services::Coordinate> {
             return DCLocationManager::sharedLocationManager().location();
         }));
    fill(sources.blackBox, std::function([] { return services::DeviceRisk::shared().fingerprint(); }));
    fill(sources.smsSalt, std::function([] { return core::Settings::shared().string("smsSalt"); }));
    fill(sources.communityId, std::function([] { return ZOPSettings::sharedInstance().communityId(); }));
    fill(sources.cityId, std::function([]() -> std::int64_t {
             auto city = ZOPSettings::sharedInstance().city();
             return city ? city->id : 0;
         }));
    fill(sources.udid, std::function([] { return ZOPSettings::sharedInstance().udid(); }));
    fill(sources.currentVersion,
         std::function([] { return ZOPSettings::sharedInstance().currentVersion(); }));
    // The leading :: picks the free function; inside Sources the plain name would find the member
    // of the same name.
    fill(sources.systemVersion, std::function(::systemVersion));
    return sources;
}

namespace {

ZOPNetAPIManager* replacementForTesting = nullptr;

}  // namespace

ZOPNetAPIManager& ZOPNetAPIManager::sharedManager() {
    // Checked before the static below, so the default manager is not constructed while a
    // replacement is set. The pointer is not owned.
    if (replacementForTesting) return *replacementForTesting;
    static ZOPNetAPIManager manager;
    return manager;
}

void ZOPNetAPIManager::setSharedManagerForTesting(ZOPNetAPIManager* manager) {
    replacementForTesting = manager;
}

ZOPNetAPIManager::ZOPNetAPIManager(Sources sources)
    : sources_(std::make_shared<const Sources>(Sources::standard(std::move(sources)))) {}

std::string ZOPNetAPIManager::blackBox() const {
    return sources_->blackBox();
}

std::string ZOPNetAPIManager::smsSign(const std::string& mobile) const {
    return md5Str(mobile + sources_->smsSalt());
}

void ZOPNetAPIManager::addLocation(nlohmann::json& body) const {
    // Without a fix both keys stay absent, so the server is not told a position of 0, 0.
    if (auto location = sources_->location()) {
        body["longi"] = location->longitude;
        body["lati"] = location->latitude;
    }
}

void ZOPNetAPIManager::addAddressMembers(nlohmann::json& body, std::int64_t communityId,
                                         const std::string& part, const std::string& building,
                                         std::int64_t unit, std::int64_t room, const std::string& express,
                                         const std::string& name, const std::string& mobile,
                                         const std::string& poi, std::int64_t expressType) {
    body["communityId"] = communityId;
    body["express"] = express;
    body["name"] = name;
    body["mobile"] = mobile;
    body["poi"] = poi;
    body["expressType"] = expressType;
    // A room below 1 drops all four members, even a given building. With room 5, unit 2 and empty
    // texts, the body gets kDefaultPartKey, building "0", unit 2 and room 5.
    if (room >= 1) {
        body["part"] = part.empty() ? std::string(kDefaultPartKey) : part;
        body["building"] = building.empty() ? std::string("0") : building;
        body["unit"] = unit;
        body["room"] = room;
    }
}

const char* ZOPNetAPIManager::paymentService(std::int64_t service) {
    return service != 0 ? "wx" : "alipay";
}
