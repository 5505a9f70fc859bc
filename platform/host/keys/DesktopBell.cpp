/*
 * Counts every ring in one process-wide counter, then sounds the X server's bell over Qt's own
 * connection where there is one.
 */
#include "platform/host/keys/DesktopBell.h"

#include <xcb/xcb.h>

#include <QGuiApplication>

namespace host {

namespace {

int& bellRings() {
    static int rung = 0;
    return rung;
}

}  // namespace

void DesktopBell::ring() {
    // Counted before the early return, so a ring without an X display still counts.
    ++bellRings();
    const auto* x11 =
        qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    // At the volume the desktop set for it.
    xcb_bell(x11->connection(), 0);
    xcb_flush(x11->connection());
}

int DesktopBell::rings() {
    return bellRings();
}

}  // namespace host
