#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPackage.h"
#include "app/Model/ZOPPoi.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"

// How the ordering screens, the item pages, the home page and the parcel booking take a delivery address from
// the resident: they push the address list as a picker (or, when no address exists yet, the new-address form)
// and receive the picked, new or edited address in their block, on the main loop, never an empty one. The
// list leaves by itself: callers never pop it. The form never leaves by itself: the caller's block pops it.
namespace ZOPExpressPicker {

using Result = std::function<void(const ZOPExpress& express)>;

struct Options {
    // The address the caller uses now: its row shows the selected mark. Without one, leaving the list by the
    // back button hands over the first deliverable row, when there is one.
    std::optional<ZOPExpress> currentExpress;
    // The city whose served area judges the rows (0: every row can be picked); rows the shop cannot deliver
    // to are marked "超出范围" and refused.
    std::int64_t cityId = 0;
    // The shop whose delivery range the server judges (0: none; the flash-sale shop passes 0).
    std::int64_t partnerId = 0;
    // Order confirmations: a newly saved address returns straight to the caller (form and list leave
    // together), and the map point picker keeps to the current city.
    bool isFromPlaceOrder = false;
    // The parcel being booked: the list shows that parcel's address candidates, and a new address is made on
    // the parcel form, in the parcel's community.
    std::optional<ZOPPackage> package;
};

// Pushes the address list as a picker on `navigation` (animated) and returns it. The block is called when
// a row is picked (the list then pops itself), a new address is saved, an address is edited (the list stays),
// or the list is left without an address in use while a deliverable row exists.
std::shared_ptr<ui::ViewController> pushExpressList(ui::NavigationController& navigation, Options options,
                                                    Result result);

// Pushes the form "新建收货地址" for a caller that has no address yet (optionally with the point preset) and
// returns it; the block receives the saved address and pops the form (or goes further back) itself.
std::shared_ptr<ui::ViewController> pushNewExpress(ui::NavigationController& navigation,
                                                   std::int64_t partnerId, bool isFromPlaceOrder,
                                                   const std::optional<ZOPPoi>& poi, Result result);

// Pushes the parcel's address form (a new address in the parcel's community, for a parcel booking without any
// address yet) and returns it; the block receives the saved address and pops the form itself.
std::shared_ptr<ui::ViewController> pushPackageExpress(ui::NavigationController& navigation,
                                                       const ZOPPackage& package, Result result);

}  // namespace ZOPExpressPicker
