#pragma once

#include <memory>

class ZOPOrder;

// What an order list's rows ask of the screen that hosts the list: every operation takes the row's order,
// held strongly so that the action outlives a reload of the list that drops the row.
class ZOPOrderCellDelegate {
  public:
    virtual ~ZOPOrderCellDelegate() = default;

    virtual void orderCellPay(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void orderCellCancel(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void orderCellContactSteward(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void orderCellSign(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void orderCellEvaluation(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void orderCellContactPartner(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void orderCellConsume(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void showOrder(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void orderCellShowConsumption(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void orderCellComeToShop(const std::shared_ptr<ZOPOrder>& order) = 0;
    virtual void ordeCellExpress(const std::shared_ptr<ZOPOrder>& order) = 0;
};
