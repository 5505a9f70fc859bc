#include "platform/core/Fault.h"

#include <utility>

#include "platform/core/Log.h"

namespace core {

namespace {

Fault::Handler& handler() {
    static Fault::Handler installed;
    return installed;
}

}  // namespace

void Fault::report(const std::string& what) {
    QV_LOG_ERROR("{}", what);
    // A copy: the handler may install another while it runs.
    if (const Handler current = handler()) current(what);
}

Fault::Handler Fault::setHandler(Handler next) {
    return std::exchange(handler(), std::move(next));
}

}  // namespace core
