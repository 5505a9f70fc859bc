/*
 * Holds compile-time constants only; being inline, they share one definition among the sources
 * that include them.
 */
#pragma once

#include <cstdint>

// The goods screens' texts, analytics events and server-tunable parameters, written once.

// The item page.
inline constexpr const char* kEventTeamDetailLast = "kUMTeamDetailLast";
inline constexpr const char* kEventTeamDetailColumn = "kUMTeamDetailColumn";
// This event and the next start with "kum", the others with "kUM". Evening out the spelling would
// record them under different event names.
inline constexpr const char* kEventSwitchAddress = "kumDetailedpageSwitchAddress";
inline constexpr const char* kEventSaleReducePrice = "kumDetailedpageSaleReducePrice";
inline constexpr const char* kEventNewBanner = "kUMFBINewBanner";
inline constexpr const char* kEventDetailBanner = "kUMDetailBanner";
inline constexpr const char* kIntroPictureCountParameter = "good_intro_pic_num";
inline constexpr std::int64_t kDefaultIntroPictureCount = 3;

// The purchase bar and the coupon claim.
inline constexpr const char* kEventTeamBuy = "kUMTeamBuy";
inline constexpr const char* kEventDetailAddToCart = "kUMDetailAddToCart";
inline constexpr const char* kEventDetailShoppingCart = "kUMDetailShoppingCart";
inline constexpr const char* kEventGetHongbaoInDetail = "kUMGetHongbaoInDetail";
// The prefix and suffix enclose the region's name: with 北京 between them the text reads
// 该商品不支持北京地区购买.
inline constexpr const char* kRegionRefusalPrefix = "该商品不支持";
inline constexpr const char* kRegionRefusalSuffix = "地区购买";
inline constexpr const char* kHongbaoClaimedText = "领取成功";
inline constexpr const char* kHongbaoClaimFailedText = "领取失败";
inline constexpr double kHongbaoClaimedSeconds = 2.0;
