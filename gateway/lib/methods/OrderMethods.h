#pragma once

namespace gw {

class MethodTable;

// Placing and paying orders, the resident's order lists and details, delivery slots, and the actions that
// move an order through its states (cancel, receipt, consumption, appraisal, refund, intervention,
// complaint).
class OrderMethods {
  public:
    static void registerIn(MethodTable& table);
};

}  // namespace gw
