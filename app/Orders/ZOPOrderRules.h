#pragma once

#include <optional>
#include <string>

class ZOPOrder;

// Which order may take an action and where its links lead, as the order detail and the order lists decide.
class ZOPOrderRules {
  public:
    // The parameters naming the logistics pages; the order id is appended to their text.
    static constexpr const char* kFlashSaleLogisticsParameter = "logistics_vuz_url";
    static constexpr const char* kRetailerLogisticsParameter = "logistics_yhd_url";

    // Confirming receipt of a flash-sale order: in delivering2 or arbitrating, or restocking while its
    // follow-up order is in delivering2.
    static bool signsVUZ(const ZOPOrder& order);
    // Confirming receipt of an ordinary shop's to-home order: delivering, refundreq, refunddeny or
    // arbitrating.
    static bool signsToHome(const ZOPOrder& order);
    // The logistics page: a courier order of the flash-sale shop, or an order of an outside retailer, each
    // by its parameter followed by the order id; any other order gets no address.
    static std::optional<std::string> logisticsURL(const ZOPOrder& order);
};
