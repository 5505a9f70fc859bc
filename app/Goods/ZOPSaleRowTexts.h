#pragma once

// The texts and parameters of the item rows (the tags of every item, the sale band, the delivery row),
// written once.

// The sale's phase in the price band.
inline constexpr const char* kSaleBeforeTip = "离开始还有";
inline constexpr const char* kSaleOpenTip = "距结束仅剩";
inline constexpr const char* kSaleOverText = "来晚了";
// "仅剩%zd天" and "仅剩%zd份".
inline constexpr const char* kSaleLeftPrefix = "仅剩";
inline constexpr const char* kSaleDaysSuffix = "天";
inline constexpr const char* kSaleStockSuffix = "份";
// The delivery-mode tag.
inline constexpr const char* kToHomeTagText = "配送到家";
inline constexpr const char* kAtShopTagText = "到店消费";
// "%@分钟无条件退款", with the server-tunable minutes or the default.
inline constexpr const char* kRefundParameter = "vuz_refundable_time";
inline constexpr const char* kRefundDefaultMinutes = "30";
inline constexpr const char* kRefundTagSuffix = "分钟无条件退款";

// The delivery row.
inline constexpr const char* kDeliverToText = "配送至:";
inline constexpr const char* kStewardTagText = "管家配送";
