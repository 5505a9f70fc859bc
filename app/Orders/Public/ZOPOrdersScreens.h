#pragma once

// Registers the order screens with the screen registry and the order detail's rows with the view class
// registry, so row descriptions can name them. Other subsystems open them by class name:
//   "ZOPOrderViewController" (one order), pushed, with "orderId";
//   "ZOPPaySuccessViewController" (the payment result of the order just paid), pushed, with "orderId".
// The order detail opens the request forms of the orders by their names, "ZOPRefundViewController",
// "ZOPAfterSaleViewController" and "ZOPComplaintViewController", with "order" (the order as its JSON object).
// The forms' success reaches the other screens through the order's state-change notification.
void registerOrdersScreens();
