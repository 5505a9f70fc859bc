#pragma once

// Registers the home subsystem's screens with the screen registry: the first and second tabs' roots and the
// pages the router opens.
void registerHomeScreens();

// Lets go of the tiles the home subsystem keeps for reuse (memory warnings).
void releaseHomeReusePools();
