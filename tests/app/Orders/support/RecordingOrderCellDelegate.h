/*
 * Stands in for the screen behind an order row and logs what the row asks for. The overrides pass
 * a short word and the order to one private method, which appends to two public lists that a test
 * reads afterwards. No action is carried out.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderCellDelegate.h"

namespace ordertest {

// Writes down every row action as "<operation> <order id>", keeping the orders it was handed.
class RecordingOrderCellDelegate : public ZOPOrderCellDelegate {
  public:
    // Entry i here and entry i of `orders` come from the same call, so both must grow together.
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<ZOPOrder>> orders;

    void orderCellPay(const std::shared_ptr<ZOPOrder>& o) override { note("pay", o); }
    void orderCellCancel(const std::shared_ptr<ZOPOrder>& o) override { note("cancel", o); }
    void orderCellContactSteward(const std::shared_ptr<ZOPOrder>& o) override { note("steward", o); }
    void orderCellSign(const std::shared_ptr<ZOPOrder>& o) override { note("sign", o); }
    void orderCellEvaluation(const std::shared_ptr<ZOPOrder>& o) override { note("evaluation", o); }
    void orderCellContactPartner(const std::shared_ptr<ZOPOrder>& o) override { note("partner", o); }
    void orderCellConsume(const std::shared_ptr<ZOPOrder>& o) override { note("consume", o); }
    void showOrder(const std::shared_ptr<ZOPOrder>& o) override { note("show", o); }
    // Logged as "code", which keeps it apart from the "consume" of orderCellConsume.
    void orderCellShowConsumption(const std::shared_ptr<ZOPOrder>& o) override { note("code", o); }
    void orderCellComeToShop(const std::shared_ptr<ZOPOrder>& o) override { note("shop", o); }
    void ordeCellExpress(const std::shared_ptr<ZOPOrder>& o) override { note("express", o); }

  private:
    void note(const char* what, const std::shared_ptr<ZOPOrder>& o) {
        // A null order is logged with id -1, as in "pay -1".
        calls.push_back(std::string(what) + " " + std::to_string(o ? o->id : -1));
        orders.push_back(o);
    }
};

}  // namespace ordertest
