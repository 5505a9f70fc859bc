#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ShortcutItem.h"

namespace core {

// What the process was started with, as the application delegate's launch options, and the home-screen
// shortcut items the application declares in its resources.
class LaunchOptions {
  public:
    // "--shortcut TYPE" gives {"shortcut": TYPE}; a link the desktop started the program with (an argument of
    // its own that is an absolute URL, as `xdg-open` passes it) gives {"url": link}; other arguments are not
    // launch options.
    static nlohmann::json fromArguments(int argc, const char* const* argv);

    // The items of a file {"items": [{"type": ..., "title": ...}, ...]}; entries without a type are left out,
    // and a missing or damaged file gives none.
    static std::vector<ShortcutItem> shortcutItemsFromFile(const std::string& path);
};

}  // namespace core
