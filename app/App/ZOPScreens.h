#pragma once

// Registers every subsystem's screens in the screen registry (once, at launch). A screen that no subsystem
// registered yet opens as a stand-in naming it.
void registerScreens();
