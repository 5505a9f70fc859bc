// A program that shows the application's desktop window with content of one colour, then handles nothing
// more, as a program busy elsewhere when its window comes on the screen: whatever the screen shows of the
// window, the X server shows on its own. Ended by a signal.
#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <memory>

#include "platform/host/window/GuiApplication.h"
#include "platform/host/window/HostWindow.h"
#include "platform/ui/views/Window.h"

int main(int, char**) {
    host::ensureGuiApplication();
    auto window = std::make_shared<ui::Window>();
    auto content = std::make_shared<ui::View>(window->bounds());
    content->setBackgroundColor(ui::Color(1, 0, 0));
    window->setRootView(content);
    host::HostWindow shown;
    shown.prepare();
    shown.present(window);
    shown.open();
    // What the event loop would send the server on its next turn.
    xcb_flush(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
    for (;;) ::pause();
}
