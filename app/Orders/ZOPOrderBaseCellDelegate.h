#pragma once

class ZOPOrder;
class ZOPTeam;

// What the rows of the order detail ask of the screen that shows them. Every operation is optional.
class ZOPOrderBaseCellDelegate {
  public:
    virtual ~ZOPOrderBaseCellDelegate() = default;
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
    virtual void orderTeamViewWithTeam(const ZOPTeam& /*team*/) {}
};
