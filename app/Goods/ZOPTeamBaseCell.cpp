/*
 * Replaces a null item with one shared, default-built, read-only item.
 */
#include "app/Goods/ZOPTeamBaseCell.h"

#include "app/Model/ZOPTeam.h"

const ZOPTeam& ZOPTeamBaseCell::itemOf(const std::shared_ptr<ZOPTeam>& team) {
    static const ZOPTeam empty;
    return team ? *team : empty;
}
