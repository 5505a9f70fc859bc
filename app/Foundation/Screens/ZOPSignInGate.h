#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace ui {
class NavigationController;
class ViewController;
}  // namespace ui

// The sign-in gate that every screen calls when an action needs a signed-in resident. The account screens
// install the login screen as the gate at launch; screens of other subsystems reach it here, without
// including the account screens. The success block runs after the login screen is gone, with how the resident
// got in (1 signed in, 2 registered); a cancelled login never calls it.
class ZOPSignInGate {
  public:
    using Success = std::function<void(std::int64_t type)>;
    using Presenter =
        std::function<void(const std::shared_ptr<ui::NavigationController>& from, Success success)>;

    // Installs the login screen (an empty presenter removes it).
    static void setPresenter(Presenter presenter);
    static bool hasPresenter();

    // Posted (default centre, object null) when the sign-in found at launch has lapsed: the launch's token
    // login was refused and the resident is signed out. The launch offer is then made as for nobody signed
    // in.
    static constexpr const char* kLaunchSignInLapsedNotify = "ZOPLaunchSignInLapsedNotify";

    // The login screen as offered at launch (with its "stroll first" way out), presented over a screen.
    using LaunchPresenter = std::function<void(const std::shared_ptr<ui::ViewController>& from)>;
    static void setLaunchPresenter(LaunchPresenter presenter);
    // Offers the sign-in at launch over `from`; nothing follows a sign-in there. Without an installed login
    // screen nothing is shown.
    static void loginFromLaunch(const std::shared_ptr<ui::ViewController>& from);

    // Shows the login screen over `from`. Without an installed login screen nothing is shown (logged) and the
    // success block is dropped, as after a cancelled login.
    static void login(const std::shared_ptr<ui::NavigationController>& from, Success success);
};
