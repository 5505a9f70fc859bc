#pragma once

// Registers the cart and checkout screens by class name: "ZOPShopCarViewController" (property "partner_id"),
// the order confirmation (property "partnerId"), the coupon lists and the coins page.
// Called once at launch.
void registerCheckoutScreens();
