#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Model/ZOPPoi.h"
#include "platform/services/Place.h"

// What the map point picker and the keyword search do with a tapped place: with `hideCity`, a place outside
// the stored city is refused at once ("请选择%@的地址"); otherwise the server's served-area check decides,
// under the screen's loading HUD. An accepted point goes to `picked`; a refusal shows `outsideShopTip` when a
// shop is given, else "尚未开通Quilvane服务". The check belongs to the screen's bag.
class ZOPPlacePicking {
  public:
    using Picked = std::function<void(const ZOPPoi& poi)>;

    static constexpr const char* kOutsideCityTip = "请选择%@的地址";

    // The tip for a place outside the stored city; none when the place lies in it.
    static std::optional<std::string> outsideCityTip(const services::Place& place);

    static void pick(ZOPBaseViewController& screen, const services::Place& place, std::int64_t partnerId,
                     bool hideCity, const std::string& outsideShopTip, Picked picked);
};
