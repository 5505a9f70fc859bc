#pragma once

#include <QImage>

namespace host {

// A 32-bit image, clear, whose pixels no child process shares. Where no session bus is known, the desktop
// bus library forks to start dbus-launch while the window opens; every page the program had then is shared
// with that child until written again, and the first paint wrote each page of its frame again, at the cost
// of a copy fault per page. Pages made this way are left out of a fork. Null when memory is short.
QImage unsharedImage(int width, int height);

}  // namespace host
