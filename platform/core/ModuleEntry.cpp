/*
 * Loads a library and looks up one entry in it; either failure is logged and aborts, so callers
 * need no null check.
 */
#include "platform/core/ModuleEntry.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace core {

void* moduleEntry(const char* path, const char* symbol, std::string_view what) {
    // RTLD_NOW makes an unresolved function fail here, not at a later call. The handle is not
    // closed, so the entry stays usable.
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        QV_LOG_ERROR("{} cannot be loaded: {}", what, dlerror());
        std::abort();
    }
    void* entry = dlsym(module, symbol);
    if (entry == nullptr) {
        QV_LOG_ERROR("{} has no entry", what);
        std::abort();
    }
    return entry;
}

}  // namespace core
