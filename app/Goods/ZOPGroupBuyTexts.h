#pragma once

#include <cstdint>

#include "app/Foundation/ZOPTexts.h"

// The neighbour group buy's texts, analytics events, parameters and links, written once.

// The page's banner is asked for with this type.
inline constexpr std::int64_t kGroupBuyBannerType = 21;
inline constexpr const char* kEventNeighborCouponOpen = "kUMNeighborCouponOpenApp";
inline constexpr const char* kEventNeighborCouponRule = "kUMNeighborCouponRule";

// The order form's property that carries the setting (as its JSON object) to open a group with.
inline constexpr const char* kGroupSettingProperty = "groupSetting";

// The bottom bar: "%@人团" and the open button's titles.
inline constexpr const char* kGroupSizeSuffix = "人团";
inline constexpr const char* kGroupOpenTitle = "立即开团";
inline constexpr const char* kGroupComingTitle = "即将开团";

// The rows: "限拼团%zd次", the cities' separator and "支付开团并邀请%zd人参团，人数不足自动退款".
inline constexpr const char* kGroupLimitPrefix = "限拼团";
inline constexpr const char* kGroupLimitSuffix = "次";
inline constexpr const char* kGroupCitySeparator = "／";
inline constexpr const char* kGroupInvitePrefix = "支付开团并邀请";
inline constexpr const char* kGroupInviteSuffix = "人参团，人数不足自动退款";

// The rules row and its page: the server-tunable path, else the default, under the product's web host.
inline constexpr const char* kGroupRulesTitle = "拼团玩法";
inline constexpr const char* kGroupRulesDetail = texts::seeDetail;
inline constexpr const char* kGroupRuleParameter = "groupbuy_rule_url";
inline constexpr const char* kGroupRuleDefaultPath = "group/rule.html";
