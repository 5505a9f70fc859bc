#pragma once

#include <cstdint>

// What the shop order confirmation and the group-buy order form both say and keep.
namespace ZOPOrderFormTexts {

inline constexpr const char* kTitle = "确认订单";
inline constexpr const char* kTotalTitle = "合计:";
// The user-defaults integer of the last pay method sent (0 wallet, 1 WeChat Pay).
inline constexpr const char* kPayStyleKey = "ZOPOrderPayStyle";
inline constexpr const char* kNoAddressText = "您的收货地址为空，添加新的收货地址?";
inline constexpr const char* kChooseTimeText = "请选择上门时间";
inline constexpr const char* kChooseAgainText = "请重新选择上门时间";
// A visit on a day fixed by the item (the courier's) that has come too near.
inline constexpr const char* kFixedDayPassedText = "已过该商品的配送时间";
// Read after the visit-time row whose day is fixed, which takes no tap: why nothing opens.
inline constexpr const char* kFixedDayText = "送达日期已定，无需选择";
inline constexpr const char* kPlacingText = "订单处理中...";
// A visit must begin at least this many seconds after the server's now (29 minutes).
inline constexpr std::int64_t kSlotLead = 1740;

}  // namespace ZOPOrderFormTexts
