/*
 * Asks for the parameter at each call and keeps no copy of it.
 */
#include "app/Shared/ZOPRetailerPromise.h"

#include "platform/services/Analytics.h"

std::string ZOPRetailerPromise::text() {
    const std::string promise = services::Analytics::shared().configParams(kParameter);
    return promise.empty() ? std::string(kDefaultText) : promise;
}
