#pragma once

// Registers the order screens with the screen registry and the order detail's rows with the view class
// registry, so row descriptions can name them.
void registerOrdersScreens();
