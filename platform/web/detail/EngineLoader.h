#pragma once

#include <memory>

#include "platform/web/detail/PageEngine.h"

namespace web::detail {

// Makes each page's engine: its end in the page process (platform/webengine), which runs while any page is
// open. The program itself loads none of the browser engine's libraries. Main thread only.
class EngineLoader {
  public:
    // A new engine for a page of `size`.
    static std::unique_ptr<PageEngine> make(const PageEngineClient& client, ui::Size size);
    // Whether the page process runs (tests and benchmarks).
    static bool isRunning();
};

}  // namespace web::detail
