#pragma once

#include <cstdint>
#include <memory>

namespace ui {
class TabBarController;
}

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

    // The main tab bar, once the resident has entered the tabs; none before (intro, first-start location
    // screen) and by default. Routes push on its selected stack and select its tabs.
    virtual std::shared_ptr<ui::TabBarController> tabBarController() const { return nullptr; }
};
