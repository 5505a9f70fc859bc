#include "app/Model/ZOPTeam.h"

#include <algorithm>

#include "app/Foundation/Categories/NSString+Common.h"

std::int64_t ZOPTeam::last_number() const {
    return std::max<std::int64_t>(max_number - now_number, 0);
}

std::int64_t ZOPTeam::teamStateAt(std::int64_t now, std::int64_t pointIsExpress) const {
    if (begin_time > now) return 0;
    if (now > expire_time) return 1;
    if (last_number() < 1) return 2;
    if (vuz != 0 && pointIsExpress != 0 && support_express == 0) return 3;
    if (presale == 0 && taggroup == 0 && new_user_only == 0) return 4;
    if (tohome == "N") return 4;
    return 5;
}

std::string ZOPTeam::team_price() const {
    return moneyString(rawTeam_price);
}

std::string ZOPTeam::market_price() const {
    return moneyString(rawMarket_price);
}

double ZOPTeam::score() const {
    return leadingDoubleValue(market_price()) - leadingDoubleValue(team_price());
}

std::string ZOPTeam::scoreStr() const {
    return moneyFloat(score());
}
