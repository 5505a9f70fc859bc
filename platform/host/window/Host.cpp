#include "platform/host/window/Host.h"

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdlib>
#include <utility>

#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/HexDigest.h"
#include "platform/core/Log.h"
#include "platform/host/loop/RealTimeLoop.h"
#include "platform/host/window/DesktopLinks.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/host/window/HostWindow.h"
#include "platform/host/window/StartUpThreads.h"
#include "platform/host/window/StopSignals.h"
#include "platform/ui/detail/Gui.h"
#include "platform/ui/views/Keyboard.h"

namespace host {

namespace {

std::unique_ptr<HostWindow>& hostWindow() {
    static std::unique_ptr<HostWindow> window;
    return window;
}

// Qt's accessibility bridge (on the desktop's platforms, not the offscreen one) connects to the desktop's
// session bus on the main thread when the event loop starts, before the first frame is drawn; where no
// session bus is known, the bus library first tries to start one (a fork and a program run, milliseconds).
// Connected beforehand, the bridge finds the connection made.
bool hasAccessibilityBridge() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("wayland");
}

void connectToTheDesktopBus() {
    QDBusConnection::sessionBus();
}

// The first text measured needs Qt's font database: fontconfig's configuration and caches, then the list of
// fonts.
void readTheFontDatabase() {
    QFontDatabase::families();
}

// Qt's font list begins with fontconfig's configuration and its caches of the desktop's fonts, about as long
// to read as Qt's start: read beside that start, the list then takes only what is Qt's own.
void readTheFontConfiguration() {
    FcInit();
}
}  // namespace

void Host::open() {
    // The window's objects are on the desktop's accessibility bus whenever there is one, not only when a
    // screen reader ran before the program: Qt's bridge looks at the bus's "enabled" switch once, at its
    // start, so a reader started later would find nothing. (Set before the bridge starts, with the window.)
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
    // The window is made before the desktop's clipboard is read (a round trip to the program that holds
    // it). fontconfig's configuration is read beside Qt's start; the desktop's bus is connected and the
    // digests made ready beside the window's making; Qt's font list is read beside what follows it: reading
    // it any earlier slows the window's making (two threads mapping memory stop each other), and the bus's
    // connection maps little.
    static bool started = false;
    const bool first = !std::exchange(started, true);
    if (first) StartUpThreads::start(readTheFontConfiguration);
    ui::detail::ensureGuiApplicationOnly();
    if (first && hasAccessibilityBridge()) StartUpThreads::start(connectToTheDesktopBus);
    if (first) StartUpThreads::start(core::prepareDigests);
    if (!hostWindow()) {
        hostWindow() = std::make_unique<HostWindow>();
        RealTimeLoop::shared().shows(hostWindow().get());
        hostWindow()->fitToScreen();
        hostWindow()->prepare();
    }
    if (first) StartUpThreads::start(readTheFontDatabase);
    ensureGuiApplication();
}

void Host::show(const std::shared_ptr<ui::Window>& window) {
    ensureGuiApplication();
    // The resident types on the computer's keyboard: none is drawn over the window.
    ui::Keyboard::shared().setOnScreen(false);
    // Web pages, calls and mail that the application sends outside go to the desktop.
    DesktopLinks::install();
    RealTimeLoop::shared().start();
    window->makeKeyAndVisible();
    open();
    hostWindow()->present(window);
    hostWindow()->open();
}

int Host::exec() {
    ensureGuiApplication();
    StopSignals::install([](int signal) {
        QV_LOG_INFO("stopping on signal {}", signal);
        QGuiApplication::quit();
    });
    const int code = QGuiApplication::exec();
    StartUpThreads::finish();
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
    RealTimeLoop::shared().settle();
}

}  // namespace host
