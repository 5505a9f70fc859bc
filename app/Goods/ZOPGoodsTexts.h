#pragma once

#include <cstdint>

// The goods screens' texts, analytics events and server-tunable parameters, written once.

inline constexpr const char* kGoodsLoadingText = "加载中...";

// The item page.
inline constexpr const char* kEventTeamDetailLast = "kUMTeamDetailLast";
inline constexpr const char* kEventTeamDetailColumn = "kUMTeamDetailColumn";
inline constexpr const char* kEventSwitchAddress = "kumDetailedpageSwitchAddress";
inline constexpr const char* kEventSaleReducePrice = "kumDetailedpageSaleReducePrice";
inline constexpr const char* kEventNewBanner = "kUMFBINewBanner";
inline constexpr const char* kEventDetailBanner = "kUMDetailBanner";
inline constexpr const char* kIntroPictureCountParameter = "good_intro_pic_num";
inline constexpr std::int64_t kDefaultIntroPictureCount = 3;

// The shop-location map: the destination's city is always this one (the map screen relies on it).
inline constexpr const char* kShopMapCity = "杭州市";
