#pragma once

namespace ui::detail {

// Starts reading the desktop's fonts into Qt's font database (fontconfig's configuration and caches, then
// the list of fonts) on a thread of its own, once per process, after the GUI application is made. The first
// text measured needs that database; reading it takes a few milliseconds that the main thread spends
// meanwhile on the window and the launch. The database is Qt's own and thread-safe: a lookup before the
// reading is done waits for it instead of reading it again.
void startReadingFontDatabase();

}  // namespace ui::detail
