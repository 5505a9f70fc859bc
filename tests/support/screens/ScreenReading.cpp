#include "tests/support/screens/ScreenReading.h"

#include <typeinfo>

#include "platform/host/ViewGeometry.h"
#include "platform/host/ViewRoles.h"
#include "platform/host/ViewTree.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Window.h"

namespace qvtest {

namespace {

void collect(const ui::View& container, std::vector<std::string>& out) {
    for (ui::View* object : host::ViewTree::children(container)) {
        if (host::ViewRoles::isPressable(*object) && !host::ViewGeometry::visibleRect(*object).isEmpty() &&
            host::ViewGeometry::coveringView(*object) == nullptr) {
            const std::string name = host::ViewRoles::name(*object);
            if (name.empty() || !ui::Image::named(name).isEmpty()) {
                const ui::Rect at = host::ViewGeometry::frameInWindow(*object);
                const ui::View& view = *object;
                out.push_back(std::string(typeid(view).name()) + " at (" + std::to_string(int(at.x())) +
                              ", " + std::to_string(int(at.y())) + ") named '" + name + "'");
            }
        }
        collect(*object, out);
    }
}

}  // namespace

std::vector<std::string> unnamedControls(ui::Window& window) {
    window.layoutIfNeeded();
    std::vector<std::string> found;
    collect(window, found);
    return found;
}

}  // namespace qvtest
