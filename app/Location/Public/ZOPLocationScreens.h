#pragma once

// Registers the location screens with the screen registry (the first-start screen among them).
void registerLocationScreens();
