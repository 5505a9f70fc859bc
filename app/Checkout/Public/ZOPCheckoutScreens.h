#pragma once

// Registers the cart and checkout screens by class name: "ZOPShopCarViewController" (property "partner_id").
// Called once at launch.
void registerCheckoutScreens();
