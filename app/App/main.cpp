// The application program: reads the deployment's settings, starts logging, launches the application delegate
// and shows its window.
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App/AppDelegate.h"
#include "app/App/ZOPComposition.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/Bundle.h"
#include "platform/core/DesktopEntry.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/LinkHandOff.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Shutdown.h"
#include "platform/core/SingleInstance.h"
#include "platform/host/window/Host.h"
#include "platform/services/PaymentNoticeQueue.h"

namespace {

constexpr const char* kShortcutItemsFile = "ShortcutItems.json";

// The desktop entry that starts this program, with the settings file it runs with, for "quilvane" links.
void installLinkHandler() {
    std::error_code ec;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    std::vector<std::string> command{executable.string()};
    if (const std::string settings = core::Settings::shared().path(); !settings.empty()) {
        command.insert(command.end(), {"--settings", settings});
    }
    if (!core::DesktopEntry::install(ZOPUrlHandle::kScheme, command)) {
        QV_LOG_WARN("the desktop entry for links could not be installed");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Blocks of 128 KB and more (decoded pictures, frames) get pages of their own, which go back to the
    // system when freed: by default the allocator raises that threshold as such blocks are freed, after which
    // they come from the heap and leave holes in it that it keeps. The threads share three heaps, not one
    // each (which keeps more memory) nor two: with two, the font list read beside the launch shared the main
    // thread's heap, and each waited for the other's allocations (the fonts came 3 ms later).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 3);
    // One instance per data folder: a start while the application runs (`xdg-open quilvane://...`) hands its
    // link over, or without a link brings the window forward, and ends; a link that cannot be handed over is
    // refused, never opened by a second instance.
    const nlohmann::json options = core::LaunchOptions::fromArguments(argc, argv);
    const std::optional<std::string> startLink =
        options.contains("url") ? std::optional(options["url"].get<std::string>()) : std::nullopt;
    core::SingleInstance instance;
    switch (instance.start(startLink)) {
        case core::SingleInstance::Outcome::Run:
            break;
        case core::SingleInstance::Outcome::HandedOver:
            return 0;
        case core::SingleInstance::Outcome::AlreadyRunning:
            std::fprintf(stderr, "quilvane: already running on this data folder%s\n",
                         startLink ? "; the link could not be handed over and is not opened" : "");
            return startLink ? 1 : 0;
    }

    std::string error;
    if (!core::Settings::shared().loadFromArguments(argc, argv, error)) {
        std::fprintf(stderr, "quilvane: %s\n", error.c_str());
        return 2;
    }
    core::Log::start({.console = true, .systemLog = true, .files = true});
    QV_LOG_INFO("starting");

    // The window is made while the application launches, and goes on the screen with the launched screen's
    // first frame.
    host::Host::open();
    // The composition the tests share (every screen, presenter and pop-up), before the delegate makes the
    // first screen.
    ZOPComposition::install();
    auto delegate = std::make_shared<AppDelegate>();
    auto& lifecycle = core::ApplicationLifecycle::shared();
    lifecycle.setDelegate(delegate.get());
    lifecycle.setShortcutItems(
        core::LaunchOptions::shortcutItemsFromFile(core::Bundle::main().pathForResource(kShortcutItemsFile)));
    // This instance takes the links of later starts, and the desktop starts this program for our links.
    core::LinkHandOff links;
    links.listen([&lifecycle](const std::string& link) {
        // The person asked for the program: its window comes forward, with the link's screen if there is one.
        host::Host::bringToFront();
        if (link.empty()) {
            QV_LOG_INFO("a later start asked the window to come forward");
            return;
        }
        QV_LOG_INFO("a later start handed over a link");
        lifecycle.openURL(link);
    });
    // Nothing before the first frame needs the desktop entry: it is written on the main loop's first turn.
    core::RunLoop::main().post(installLinkHandler);
    // The payment services send again the notices of paid orders that the gateway had not taken when the
    // program last ended.
    core::RunLoop::main().post([] { services::PaymentNoticeQueue::shared().resume(); });
    lifecycle.launch(options);
    host::Host::show(delegate->window());
    const int code = host::Host::exec();
    lifecycle.setDelegate(nullptr);
    instance.release();
    core::Shutdown::end(code);
}
