/*
 * Returns the main bundle's build number as the version text.
 */
#include "app/Foundation/Categories/UIApplication+Extend.h"

#include "platform/core/Bundle.h"

std::string version() {
    return core::Bundle::main().buildNumber();
}
