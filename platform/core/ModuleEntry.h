#pragma once

#include <string_view>

namespace core {

// Loads the module at `path` (a library of the program's own, loaded when first needed rather than with the
// program) and returns its entry `symbol`. The program stops with a log line naming `what` when the module
// cannot be loaded or has no such entry: an installation without it cannot do that module's work.
void* moduleEntry(const char* path, const char* symbol, std::string_view what);

}  // namespace core
