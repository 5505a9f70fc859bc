/*
 * Sends the additions of both kinds of tile through nineViewAddTeam(), which hands the page's shop
 * and cart button to addToShopCar(), and answers a removal with a heartbeat on the badge. Without
 * a cart button neither does anything.
 */
#include "app/FlashSale/ZOPFBIGoodsTileDelegate.h"

#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Goods/Public/ZOPAddToShopCar.h"
#include "app/Shared/ZOPShopCarButton.h"

std::optional<bool> ZOPFBIGoodsTileDelegate::nineViewAddTeam(const std::shared_ptr<ZOPTeam>& team,
                                                             ui::Point point, ui::View& view) {
    ZOPShopCarButton* button = cartButton();
    // False says that nothing was added; otherwise the answer is addToShopCar()'s own.
    if (button == nullptr) return false;
    return addToShopCar(team, cartPartner(), point, view, *button);
}

void ZOPFBIGoodsTileDelegate::nineViewRemoveTeam(const std::shared_ptr<ZOPTeam>&) {
    ZOPShopCarButton* button = cartButton();
    if (button == nullptr) return;
    if (auto badge = badgeView(*button)) heartBeatAnimation(*badge);
}

// A missing answer counts as not added, so the count is announced only after a reported success.
void ZOPFBIGoodsTileDelegate::addShopCar(const std::shared_ptr<ZOPTeam>& team, ui::Point joinBtnPoint,
                                         ui::View& view) {
    // Its button tells no count, as a stepper's does: the cart's is said.
    if (nineViewAddTeam(team, joinBtnPoint, view).value_or(false)) ZOPShopCarButton::announceCount();
}
