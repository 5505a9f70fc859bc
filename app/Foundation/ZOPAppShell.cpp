/*
 * Keeps one process-wide shell pointer that it does not own; delegate() falls back to a
 * function-local default instance, so callers get a usable reference.
 */
#include "app/Foundation/ZOPAppShell.h"

#include "platform/net/Reachability.h"

namespace {

ZOPAppShell* registered = nullptr;

}  // namespace

ZOPAppShell& ZOPAppShell::delegate() {
    static ZOPAppShell fallback;
    return registered ? *registered : fallback;
}

void ZOPAppShell::setDelegate(ZOPAppShell* shell) {
    registered = shell;
}

std::int64_t ZOPAppShell::currentNetworkStatus() const {
    return static_cast<std::int64_t>(net::Reachability::shared().status());
}
