#pragma once

namespace ui::detail {

// Reads the desktop's fonts into Qt's font database (fontconfig's configuration and caches, then the list
// of fonts) on a thread of its own, once the GUI application exists. The first text measured needs that
// database; reading it takes a few milliseconds that the main thread spends meanwhile on the window and the
// launch. The database is Qt's own and thread-safe: a lookup before the reading is done waits for it on
// Qt's lock instead of reading it again.
class FontDatabaseReading {
  public:
    // Starts the reading; once per process.
    static void start();
    // Waits until the reading is done. Before the process ends: the reading uses Qt's process-wide objects,
    // which are taken down at the end.
    static void finish();
};

}  // namespace ui::detail
