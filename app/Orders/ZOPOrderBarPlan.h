#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ZOPOrder;

// The bottom bar of the order detail for an order: the main button (`foot`) with its title and the action its
// tag selects, and the coupon-share button (`leftButton`) beside or instead of it. The first matching case of
// the order's state and kind decides.
struct ZOPOrderBarPlan {
    // The actions `foot`'s tag selects.
    enum FootTag : std::int64_t {
        kNoAction = 0,
        kConfirmToHome = 1,
        kConfirmFlashSale = 2,
        kAppraise = 3,
        kPay = 4
    };
    // Where the buttons go: hidden, left or right half, the whole width, or where `foot` already was.
    enum class Place { Hidden, Unchanged, LeftHalf, RightHalf, Whole };

    Place foot = Place::Hidden;
    Place left = Place::Hidden;
    std::string title;                // `foot`'s title when shown
    std::optional<std::int64_t> tag;  // none: the tag stays
    bool disabled = false;            // `foot` greyed out ("已评价"); nothing enables it again

    static ZOPOrderBarPlan forOrder(const ZOPOrder& order);
    bool operator==(const ZOPOrderBarPlan&) const = default;
};
