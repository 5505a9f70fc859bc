#include "platform/web/detail/EngineLoader.h"

#include <QString>
#include <QtGlobal>

#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/ModuleEntry.h"
#include "platform/net/TrustedAuthorities.h"
#include "platform/ui/detail/Gui.h"
#include "platform/web/NavigationPolicy.h"

#ifndef QV_WEBENGINE_MODULE
#define QV_WEBENGINE_MODULE "libqv_webengine.so"
#endif

namespace web::detail {

namespace {

QtMessageHandler previousHandler = nullptr;

// While the module loads: the engine's library warns that it was not loaded before the application object
// (which it wants for an OpenGL context shared with the application's; pages are drawn in software here, see
// platform/webengine). Every other message goes on as before.
void loadingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("initialized from a plugin"))) return;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

MakePageEngine loadModule() {
    ui::detail::ensureGui();
    previousHandler = qInstallMessageHandler(loadingHandler);
    void* make = core::moduleEntry(QV_WEBENGINE_MODULE, kMakePageEngineSymbol, "the browser engine module");
    qInstallMessageHandler(previousHandler);
    return reinterpret_cast<MakePageEngine>(make);
}

MakePageEngine& maker() {
    static MakePageEngine make = nullptr;
    return make;
}

const EngineSetup& setup() {
    static const EngineSetup made = [] {
        EngineSetup s;
        s.storageFolder = core::DataFolder::file("WebPages");
        s.schemes = NavigationPolicy::linkSchemes();
        s.schemes.insert(NavigationPolicy::outsideSchemes().begin(),
                         NavigationPolicy::outsideSchemes().end());
        s.trustsChain = [](const std::vector<std::string>& chain, const std::string& host) {
            return net::TrustedAuthorities::shared().trustsChain(chain, host);
        };
        return s;
    }();
    return made;
}

}  // namespace

std::unique_ptr<PageEngine> EngineLoader::make(const PageEngineClient& client, ui::Size size) {
    if (maker() == nullptr) {
        maker() = loadModule();
    }
    return std::unique_ptr<PageEngine>(maker()(&setup(), &client, size));
}

bool EngineLoader::isLoaded() {
    return maker() != nullptr;
}

}  // namespace web::detail

// The engine's library (built apart from our code) frees some of its objects as a smaller type than it made
// them; the address sanitizer's check for that is off in programs that carry the engine. Every other check
// stays on.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
