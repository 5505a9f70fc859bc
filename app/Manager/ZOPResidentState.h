#pragma once

#include <cstdint>
#include <string>

class ZOPCommunity;
class ZOPPartner;
class ZOPTeam;

// The models' rules judged for the resident as things stand: the device clock with the server's offset, the
// current map point and city (ZOPSettings) and the last position (DCLocationManager). The models keep the
// pure rules and are handed these facts; the screens and the cart ask here.
class ZOPResidentState {
  public:
    // The server's time now: the device clock in whole seconds plus the server clock offset.
    static std::int64_t serverNow();
    // The current point's courier flag; 0 without a point.
    static std::int64_t pointIsExpress();

    static std::int64_t teamState(const ZOPTeam& team);
    static std::int64_t is_express(const ZOPPartner& partner);
    static std::string delivery_fee(const ZOPPartner& partner);
    static std::string delivery_end_money(const ZOPPartner& partner);
    static std::string distance(const ZOPPartner& partner);
    static std::string distance2(const ZOPPartner& partner);
    static std::string distance(const ZOPCommunity& community);
};
