#pragma once

#include <cstdint>
#include <functional>

namespace ui {
class ViewController;
}

// The checks the shop order confirmation and the group-buy order form both make before placing: a signed-in
// resident, and a visit time that is chosen and not too soon.
class ZOPOrderFormChecks {
  public:
    enum class Visit {
        Fine,
        Missing,  // no visit time chosen
        TooSoon,  // beginning before the server's now plus the lead
    };
    // What a visit beginning at `begin` (0: none chosen) is at the server's `serverNow`.
    static Visit visitOf(std::int64_t begin, std::int64_t serverNow);

    // Whether a resident is signed in; if not, the login screen is shown over the form's stack (after signing
    // in the resident taps again).
    static bool signedIn(ui::ViewController& form);
    // Whether the visit beginning at `begin` may be ordered at the server's now. A missing one calls `choose`
    // (the form's time picker) and says "请选择上门时间" on the key window; one too soon does the same with
    // "请重新选择上门时间", unless `fixedDay` (a day no picker can change): then it says
    // "已过该商品的配送时间" as an error and opens nothing.
    static bool visitHolds(std::int64_t begin, const std::function<void()>& choose, bool fixedDay = false);
};
