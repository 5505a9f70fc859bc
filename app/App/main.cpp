// The application program: reads the deployment's settings, starts logging, launches the application delegate
// and shows its window.
#include <cstdio>
#include <memory>
#include <string>

#include "app/App/AppDelegate.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/Bundle.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/host/Host.h"

namespace {

constexpr const char* kShortcutItemsFile = "ShortcutItems.json";

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!core::Settings::shared().loadFromArguments(argc, argv, error)) {
        std::fprintf(stderr, "quilvane: %s\n", error.c_str());
        return 2;
    }
    core::Log::start({.console = true, .systemLog = true, .files = true});
    QV_LOG_INFO("starting");

    auto delegate = std::make_shared<AppDelegate>();
    auto& lifecycle = core::ApplicationLifecycle::shared();
    lifecycle.setDelegate(delegate.get());
    lifecycle.setShortcutItems(
        core::LaunchOptions::shortcutItemsFromFile(core::Bundle::main().pathForResource(kShortcutItemsFile)));
    lifecycle.launch(core::LaunchOptions::fromArguments(argc, argv));
    host::Host::show(delegate->window());
    const int code = host::Host::exec();
    lifecycle.setDelegate(nullptr);
    return code;
}
