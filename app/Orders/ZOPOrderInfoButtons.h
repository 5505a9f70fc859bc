#pragma once

#include <vector>

class ZOPOrder;

// The actions the order block offers under an order, by the order's kind and state.
enum class ZOPOrderAction {
    ContactService,
    ContactPartner,
    ContactSteward,
    Refund,
    AfterSale,
    Intervention,
    Express
};

namespace ZOPOrderInfoButtons {

// The buttons' titles.
const char* titleOf(ZOPOrderAction action);
// The buttons of the order's action bar, left to right (none for an empty bar).
std::vector<ZOPOrderAction> actionsFor(const ZOPOrder& order);
// Whether the order's block has no action bar at all: an outside retailer's order unpaid, used or cancelled.
bool barHidden(const ZOPOrder& order);

}  // namespace ZOPOrderInfoButtons
