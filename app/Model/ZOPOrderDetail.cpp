#include "app/Model/ZOPOrderDetail.h"

#include "app/Model/ZOPTeam.h"

ZOPOrderDetail::ZOPOrderDetail(std::shared_ptr<ZOPTeam> lineTeam, std::int64_t lineQuantity)
    : team(std::move(lineTeam)), quantity(lineQuantity) {}
