#pragma once

// Registers the order screens with the screen registry and the order detail's rows with the view class
// registry, so row descriptions can name them. The order forms (ZOPRefundViewController,
// ZOPAfterSaleViewController, ZOPComplaintViewController) take the order as its JSON under "order"; their
// success reaches the other screens through the order's state-change notification.
void registerOrdersScreens();
