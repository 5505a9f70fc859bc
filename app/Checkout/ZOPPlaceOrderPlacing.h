#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPlaceOrderError.h"

class ZOPShopCarPartner;

// The figures of placing an order that need no screen: the delivery window sent with it, the buyer message
// limit, the lines the server refused and whether it refused the order's figures.
class ZOPPlaceOrderPlacing {
  public:
    static constexpr const char* kRefusedTitle = "有部分商品状态发生变化,请注意查看";
    static constexpr const char* kCappedLine = "%@由于%@仅能买%zd份\n";
    static constexpr const char* kRemovedLine = "%@由于%@被移除\n";
    static constexpr std::size_t kMessageLimit = 140;
    // Said once the figures of a refused order were worked out afresh; "%@" is the new total.
    static constexpr const char* kRenewedTitle = "订单金额已更新";
    static constexpr const char* kRenewedText = "合计%@，请确认后再下单";

    struct Window {
        std::int64_t start = 0;
        std::int64_t end = 0;
    };
    // The expected delivery window of a to-home entry: a day from `deviceNow` for the partner store, 08:00 to
    // 22:00 of the first line's end day for a courier point of the flash-sale shop, else the chosen slot.
    static Window expectWindow(const ZOPShopCarPartner& entry, const std::optional<ZOPExpress>& express,
                               std::int64_t chosenStart, std::int64_t chosenEnd, double deviceNow);
    // Whether the buyer message may be sent (at most 140 UTF-16 units; the partner store of the flash-sale
    // shop takes any length).
    static bool messageFits(const ZOPShopCarPartner& entry, const std::string& message);
    // Whether a refused placing is the server's refusal of figures that no longer agree with its own: the
    // answer's "data" names the fee, the coupon's deduction and the total it reckoned.
    static bool figuresChanged(const nlohmann::json& answer);
    // Applies the refused lines of a 514 answer to the entry (each line capped at what may still be bought,
    // 0 takes it out) and returns them with the alert text, one line per refusal without the final break. A
    // refusal of an item the entry does not hold is listed with its reason and changes nothing.
    static std::string applyRefusals(ZOPShopCarPartner& entry, const nlohmann::json& errors,
                                     std::vector<std::shared_ptr<ZOPPlaceOrderError>>& refused);
};
