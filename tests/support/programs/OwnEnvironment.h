#pragma once

#include <string>

namespace ownenvironment {

// In the process about to become a test program: keeps from it what of the caller's environment would make
// the test depend on who runs it and where, or let it write outside the run. The caller's session (its
// display, buses and session manager) goes: a test that needs a display or a bus starts its own. So does its
// home: HOME becomes `folder`/home, the XDG folders follow it and the runtime folder is `folder`/runtime (the
// web engine's keys, the desktop's link handlers, the fonts' and Qt's settings were read from the caller's
// home and written into it). So do the caller's Qt settings (QT_*: scale, fonts, logging, platform), which a
// test's registration gives where it wants them (the runner's --env, set after this).
void give(const std::string& folder);

}  // namespace ownenvironment
