#pragma once

// The texts and parameters of the item rows (the tags of every item, the sale band, the delivery row),
// written once.

// The sale's phase in the price band.
inline constexpr const char* kSaleBeforeTip = "离开始还有";
inline constexpr const char* kSaleOpenTip = "距结束仅剩";
// The end of "仅剩%zd天" (its start and "仅剩%zd份" are shared texts).
inline constexpr const char* kSaleDaysSuffix = "天";
// "%@分钟无条件退款", with the server-tunable minutes or the default.
inline constexpr const char* kRefundParameter = "vuz_refundable_time";
inline constexpr const char* kRefundDefaultMinutes = "30";
inline constexpr const char* kRefundTagSuffix = "分钟无条件退款";

// The delivery row.
inline constexpr const char* kDeliverToText = "配送至:";
