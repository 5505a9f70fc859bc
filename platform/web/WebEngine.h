#pragma once

#include <functional>

namespace web {

// The browser engine works in real time and in Qt's event loop, not on the main loop's virtual clock.
class WebEngine {
  public:
    // Runs Qt's events and the main loop's due tasks until `done` holds or `realTimeoutSeconds` pass; returns
    // done(). For tests and screenshots, which wait for pages. The default is a wait in vain: the engine's
    // processes share a loaded machine with others and answer late, never that late.
    static bool waitUntil(const std::function<bool()>& done, double realTimeoutSeconds = 60.0);
};

}  // namespace web
