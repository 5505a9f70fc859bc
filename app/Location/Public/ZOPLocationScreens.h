#pragma once

// Registers the location screens with the screen registry (the first-start screen, the map point picker and
// the shop map).
void registerLocationScreens();
