/*
 * Passes the call on to the GUI start-up in ui::detail.
 */
#include "platform/host/window/GuiApplication.h"

#include "platform/ui/detail/Gui.h"

namespace host {

void ensureGuiApplication() {
    ui::detail::ensureGui();
}

}  // namespace host
