#pragma once

// Registers the location screens with the screen registry (the first-start screen and the map point picker).
void registerLocationScreens();
