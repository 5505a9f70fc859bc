#pragma once

#include <cstdint>

namespace gw {

class Database;

// The demo data a fresh gateway starts with: Hangzhou, three communities with their delivery points, one shop
// of each kind and the platform's flash-sale shop, goods with prices, stock and sale windows around `now`,
// flash-sale categories and topics, banners, navigation entries, coupons, notices, parcels and two residents.
class DemoData {
  public:
    // The resident who can sign in at once, and the one whose number still waits for verification.
    static constexpr const char* residentMobile = "13800000000";
    static constexpr const char* unverifiedMobile = "13800000001";
    // What the application sends for the password "123456" (its MD5).
    static constexpr const char* residentPassword = "e10adc3949ba59abbe56e057f20f883e";
    static constexpr int64_t cityId = 1;
    static constexpr int64_t communityId = 1;
    static constexpr int64_t flashSaleShopId = 1;
    static constexpr int64_t doorShopId = 2;   // delivers to the door
    static constexpr int64_t storeShopId = 3;  // the resident fetches the goods in the shop
    static constexpr int64_t courierShopId = 4;

    static void seed(Database& db, int64_t now);
};

}  // namespace gw
