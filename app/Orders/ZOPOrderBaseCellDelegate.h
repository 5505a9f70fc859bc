#pragma once

#include "app/Shared/ZOPShopCarOrderTableTeamsViewDelegate.h"

class ZOPOrder;

// What the rows of the order detail ask of the screen that shows them: an item line was tapped (inherited),
// and the order's contacts and after-sale actions. Every operation is optional.
class ZOPOrderBaseCellDelegate : public ZOPShopCarOrderTableTeamsViewDelegate {
  public:
    virtual void orderCellShowPartner(const ZOPOrder& /*order*/) {}
    virtual void orderCellShowVUZ(const ZOPOrder& /*order*/) {}
    virtual void orderCellContactPartner(const ZOPOrder& /*order*/) {}
    virtual void orderCellContactSteward(const ZOPOrder& /*order*/) {}
    virtual void orderCellContactService(const ZOPOrder& /*order*/) {}
    virtual void orderCellComplaintShop(const ZOPOrder& /*order*/) {}
    virtual void orderCellRefund(const ZOPOrder& /*order*/) {}
    virtual void orderCellIntervention(const ZOPOrder& /*order*/) {}
    virtual void orderCellAfterSale(const ZOPOrder& /*order*/) {}
    virtual void orderCellExpress(const ZOPOrder& /*order*/) {}
};
