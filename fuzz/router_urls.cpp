// Feeds any text to the router as a link, the way a page, a notification or another program hands one over:
// the application's own scheme with the route table and the arguments each route reads, web links and other
// schemes. The first byte also picks a route whose host is put in front of the rest, so every route's
// argument handling is reached. There is no tab bar here, so nothing is pushed; no opener is registered, so
// no link leaves the process.
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/common.h>

#include "app/Shared/ZOPUrlHandle.h"
#include "app/Shared/ZOPUrlRoute.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    core::DataFolder::useTemporary();
    core::Log::setLevel(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZOPUrlHandle& router = ZOPUrlHandle::sharedInstance();
    router.handelUrl(text);
    if (size > 0) {
        const auto& routes = ZOPUrlRoute::table();
        const auto& route = routes[data[0] % routes.size()];
        router.handelUrl(std::string(ZOPUrlHandle::kScheme) + "://" + route.host + "?" + text.substr(1),
                         text.substr(1, 8), false);
    }
    core::RunLoop::main().runUntilIdle(1.0);
    return 0;
}
