#include "app/Orders/Public/ZOPOrdersScreens.h"

#include "app/Foundation/ZOPViewClassRegistry.h"
#include "app/Orders/ZOPOrderBannerCell.h"
#include "app/Orders/ZOPOrderCodeCell.h"
#include "app/Orders/ZOPOrderDeliverTimeCell.h"
#include "app/Orders/ZOPOrderDetailCell.h"
#include "app/Orders/ZOPOrderExpressCell.h"
#include "app/Orders/ZOPOrderHeaderCell.h"
#include "app/Orders/ZOPOrderInfoCell.h"
#include "app/Orders/ZOPOrderMessageCell.h"
#include "app/Orders/ZOPOrderRefundPriceCell.h"
#include "app/Orders/ZOPOrderReplenishCell.h"
#include "app/Orders/ZOPOrderTohomeStateCell.h"
#include "app/Orders/ZOPOrderVUZStateCell.h"

void registerOrdersScreens() {
    auto& rows = ZOPViewClassRegistry::shared();
    rows.registerCellClass<ZOPOrderHeaderCell>();
    rows.registerCellClass<ZOPOrderExpressCell>();
    rows.registerCellClass<ZOPOrderDeliverTimeCell>();
    rows.registerCellClass<ZOPOrderMessageCell>();
    rows.registerCellClass<ZOPOrderCodeCell>();
    rows.registerCellClass<ZOPOrderDetailCell>();
    rows.registerCellClass<ZOPOrderRefundPriceCell>();
    rows.registerCellClass<ZOPOrderBannerCell>();
    rows.registerCellClass<ZOPOrderInfoCell>();
    rows.registerCellClass<ZOPOrderTohomeStateCell>();
    rows.registerCellClass<ZOPOrderVUZStateCell>();
    rows.registerCellClass<ZOPOrderReplenishCell>();
}
