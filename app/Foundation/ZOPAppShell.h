#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ui {
class NavigationController;
class TabBarController;
class Window;
}  // namespace ui

// What the lower layers ask of the application shell (the application delegate). The shell registers itself
// at launch with setDelegate(); until then, and in tests without a shell, the defaults below answer.
class ZOPAppShell {
  public:
    virtual ~ZOPAppShell() = default;

    // The registered shell, or the default one (never null).
    static ZOPAppShell& delegate();
    // Registers the shell (null: the default one again). The shell outlives every later call.
    static void setDelegate(ZOPAppShell* shell);

    // Fetches the advertisement record of the current city again. The default does nothing.
    virtual void fetchAd() {}

    // The reachability status the shell last recorded: 0 = not reachable, any other value = reachable. The
    // default asks the platform's reachability at once (an unknown status counts as reachable).
    virtual std::int64_t currentNetworkStatus() const;

    // The main tab bar: null until the resident entered the tabs (and in the default).
    virtual std::shared_ptr<ui::TabBarController> tabBarController() const { return nullptr; }
    // The navigation stack of the selected tab, on which routes push; null without tabs.
    virtual std::shared_ptr<ui::NavigationController> selectedNavigationController() const { return nullptr; }
    // Selects a tab by program (asks no delegate, clears no hint); an index out of range changes nothing.
    virtual void setSelectedIndex(std::size_t /*index*/) {}
    // The application's one window; null in the default.
    virtual std::shared_ptr<ui::Window> keyWindow() const { return nullptr; }
};
