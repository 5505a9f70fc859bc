#include "tests/support/screens/ScreenReading.h"

#include <cctype>
#include <typeinfo>

#include "app/Foundation/Categories/NSString+Common.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Window.h"

namespace qvtest {

namespace {

// Whether a name says something in words (it holds a Latin letter or a character of the CJK blocks, from
// U+2E80), not only digits and symbols ("+", "−", "✕", "0").
bool saysSomething(const std::string& name) {
    const auto noLetter = [](char32_t c) {
        return !((c < 0x80 && std::isalpha(static_cast<int>(c))) || (c >= 0xC0 && c < 0x250) || c >= 0x2E80);
    };
    return !stringByTrimmingLeftCharactersInSet(name, noLetter).empty();
}

void collect(const ui::View& container, std::vector<std::string>& out) {
    for (ui::View* object : host::ViewTree::children(container)) {
        if (host::ViewRoles::isPressable(*object) && !host::ViewGeometry::visibleRect(*object).isEmpty() &&
            host::ViewGeometry::coveringView(*object) == nullptr) {
            const std::string name = host::ViewRoles::name(*object);
            // A text pressed with its row reads as it shows (a time, a price); a control says what it does.
            const bool text = host::ViewRoles::kind(*object) == host::AccessKind::Label;
            if (name.empty() || (!text && !saysSomething(name)) || !ui::Image::named(name).isEmpty()) {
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

ui::View* objectNamed(ui::Window& window, const std::string& name) {
    window.layoutIfNeeded();
    std::vector<ui::View*> todo = host::ViewTree::children(window);
    for (std::size_t i = 0; i < todo.size(); ++i) {
        if (host::ViewRoles::name(*todo[i]) == name) return todo[i];
        const auto inside = host::ViewTree::children(*todo[i]);
        todo.insert(todo.end(), inside.begin(), inside.end());
    }
    return nullptr;
}

std::vector<std::string> unnamedControls(ui::Window& window) {
    window.layoutIfNeeded();
    std::vector<std::string> found;
    collect(window, found);
    return found;
}

std::string readByKeys(ui::Window& window) {
    std::string read;
    const ui::View* first = nullptr;
    // Round the chain once: rows beyond a list's shown part are scrolled into view as Tab reaches them.
    for (int presses = 0; presses < 500 && host::KeyFocus::advance(window, true); ++presses) {
        window.layoutIfNeeded();
        const ui::View* stop = host::KeyFocus::focused();
        if (stop == nullptr || stop == first) break;
        if (first == nullptr) first = stop;
        read += host::ViewRoles::name(*stop);
        if (const std::string told = host::ViewRoles::description(*stop); !told.empty()) read += " " + told;
        read += "\n";
    }
    return read;
}

}  // namespace qvtest
