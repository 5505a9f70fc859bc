#include "platform/host/Host.h"

#include <QGuiApplication>
#include <cstdlib>

#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/Log.h"
#include "platform/host/DesktopLinks.h"
#include "platform/host/GuiApplication.h"
#include "platform/host/HostWindow.h"
#include "platform/host/RealTimeLoop.h"
#include "platform/host/StopSignals.h"
#include "platform/ui/detail/FontDatabaseReading.h"
#include "platform/ui/detail/Gui.h"

namespace host {

namespace {
// The longest the application's work waits for the window's first frame.
constexpr double kFirstFrameWait = 0.5;

std::unique_ptr<HostWindow>& hostWindow() {
    static std::unique_ptr<HostWindow> window;
    return window;
}
}  // namespace

void Host::open() {
    // The window's objects are on the desktop's accessibility bus whenever there is one, not only when a
    // screen reader ran before the program: Qt's bridge looks at the bus's "enabled" switch once, at its
    // start, so a reader started later would find nothing. (Set before the bridge starts, with the window.)
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
    // The window goes on the desktop before the desktop's clipboard is read (a round trip to the program
    // that holds it); the fonts are read beside what follows.
    ui::detail::ensureGuiApplicationOnly();
    if (!hostWindow()) {
        hostWindow() = std::make_unique<HostWindow>();
        hostWindow()->show();
    }
    ui::detail::FontDatabaseReading::start();
    ensureGuiApplication();
}

void Host::show(const std::shared_ptr<ui::Window>& window) {
    ensureGuiApplication();
    // Web pages, calls and mail that the application sends outside go to the desktop.
    DesktopLinks::install();
    RealTimeLoop::shared().start();
    RealTimeLoop::shared().holdUntilFirstFrame(kFirstFrameWait);
    window->makeKeyAndVisible();
    open();
    hostWindow()->present(window);
}

int Host::exec() {
    ensureGuiApplication();
    StopSignals::install([](int signal) {
        QV_LOG_INFO("stopping on signal {}", signal);
        QGuiApplication::quit();
    });
    const int code = QGuiApplication::exec();
    ui::detail::FontDatabaseReading::finish();
    core::ApplicationLifecycle::shared().terminate();
    hostWindow().reset();
    QV_LOG_INFO("stopped");
    core::Log::flush();
    return code;
}

void Host::bringToFront() {
    if (hostWindow()) {
        hostWindow()->bringToFront();
    }
}

void Host::pump() {
    RealTimeLoop::shared().pump();
    if (hostWindow()) {
        hostWindow()->requestUpdate();
    }
}

}  // namespace host
