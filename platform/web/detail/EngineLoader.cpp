#include "platform/web/detail/EngineLoader.h"

#include <string>

#include "platform/core/DataFolder.h"
#include "platform/net/TrustedAuthorities.h"
#include "platform/ui/detail/Gui.h"
#include "platform/web/NavigationPolicy.h"
#include "platform/web/detail/PageProcess.h"
#include "platform/web/detail/RemotePage.h"

namespace web::detail {

namespace {

// What the page process is started with: the link schemes known when it starts.
EngineSetup setup() {
    EngineSetup s;
    s.storageFolder = core::DataFolder::file("WebPages");
    s.schemes = NavigationPolicy::linkSchemes();
    s.schemes.insert(NavigationPolicy::outsideSchemes().begin(), NavigationPolicy::outsideSchemes().end());
    s.trustsChain = [](const std::vector<std::string>& chain, const std::string& host) {
        return net::TrustedAuthorities::shared().trustsChain(chain, host);
    };
    return s;
}

}  // namespace

std::unique_ptr<PageEngine> EngineLoader::make(const PageEngineClient& client, ui::Size size) {
    // The page process's reports come through Qt's event loop.
    ui::detail::ensureGui();
    return std::make_unique<RemotePage>(client, size, setup());
}

bool EngineLoader::isRunning() {
    return PageProcess::shared().pid() > 0;
}

}  // namespace web::detail
