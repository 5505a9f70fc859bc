#pragma once

#include <string>

namespace core {

// A home-screen shortcut: its type (what the application acts on) and the title shown in the menu.
struct ShortcutItem {
    std::string type;
    std::string localizedTitle;
    bool operator==(const ShortcutItem&) const = default;
};

}  // namespace core
