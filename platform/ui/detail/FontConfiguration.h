#pragma once

namespace ui::detail {

// Starts reading the desktop's font configuration and font caches (fontconfig) on a thread of its own, once
// per process. Qt's font database reads the same configuration when the first text is measured; fontconfig
// makes it once per process, so that text then finds it made instead of waiting for it (a few milliseconds
// at every start). Started before the GUI application is made, whose making it overlaps.
void startReadingFontConfiguration();

}  // namespace ui::detail
