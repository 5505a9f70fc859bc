#pragma once

// Registers the goods screens with the screen registry. Other subsystems open them by class name:
//   "ZOPTeamViewController" (the item page), pushed, with "team" (the list's item as its JSON object) or
//   "teamId" (the item's id), and optionally "fromPage" (the analytics label of the opener);
//   "ZOPPartnerViewController" (the shop page), pushed, with "partner" (the list's shop as its JSON object)
//   or "partnerId" (the shop's id);
//   "ZOPGroupPlaceOrderViewController" (the group-buy order form), pushed, with "groupSetting" (the group-buy
//   setting as its JSON object, to open a group) or "groupId" (the opened group's id as text, to join it).
void registerGoodsScreens();
