#pragma once

// Installs the shell's share sheet and notice card behind the overlay views that links open. Called once at
// launch, with the screens.
void installPopUps();
