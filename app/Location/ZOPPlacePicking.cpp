/*
 * Filters a tapped place in two steps: a local city comparison, then an asynchronous served-area
 * check whose answer either calls `picked` or shows a tip.
 */
#include "app/Location/ZOPPlacePicking.h"

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Location/ZOPMapSearchManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/Guard.h"

std::optional<std::string> ZOPPlacePicking::outsideCityTip(const services::Place& place) {
    const auto city = ZOPSettings::sharedInstance().city();
    // With no stored city the code is empty, so a place that carries a city code counts as
    // outside.
    const std::string code = city ? city->code : std::string();
    if (place.citycode == code) return std::nullopt;
    std::string tip = kOutsideCityTip;
    tip.replace(tip.find("%@"), 2, city ? city->name : std::string());
    return tip;
}

void ZOPPlacePicking::pick(ZOPBaseViewController& screen, const services::Place& place,
                           std::int64_t partnerId, bool hideCity, const std::string& outsideShopTip,
                           Picked picked) {
    if (hideCity) {
        if (auto tip = outsideCityTip(place)) {
            hudPostTip(*screen.view(), *tip);
            return;
        }
    }
    hudPostLoading(*screen.view(), "");
    // The answer locks this pointer and does nothing once the screen is gone.
    std::weak_ptr<ui::ViewController> weak = screen.weak_from_this();
    screen.bag().add(ZOPMapSearchManager::sharedManager().checkIsPoiAllow(
        place, partnerId,
        [weak, partnerId, outsideShopTip, picked = std::move(picked)](bool allowed,
                                                                      const std::optional<ZOPPoi>& poi) {
            auto owner = weak.lock();
            if (!owner) return;
            // Acceptance needs both the permission and a point; a permission without a point is
            // treated as a refusal.
            if (allowed && poi) {
                hudCleanUp(*owner->view());
                if (picked) picked(*poi);
            } else {
                hudPostTip(*owner->view(), partnerId != 0 ? outsideShopTip : std::string(texts::notServed));
            }
        }));
}
