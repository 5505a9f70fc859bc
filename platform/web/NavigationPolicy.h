#pragma once

#include <set>
#include <string>

#include "platform/web/NavigationAction.h"

namespace web {

// What a web view does with a navigation once its delegate was asked.
enum class NavigationOutcome {
    Load,     // the engine goes on with it
    Refuse,   // nothing happens
    HandOff,  // the application object opens the URL (a call, a map app), the page stays
};

// How the engine's navigation kinds read for the delegate: a link the engine followed with no tap, Return or
// Space of the resident since its last navigation was started by a script.
enum class EngineNavigation { Link, Typed, Form, BackForward, Reload, Redirect, Other };

// The decisions a web view takes about navigations, apart from the engine.
class NavigationPolicy {
  public:
    // Schemes the engine loads itself.
    static bool isWebScheme(const std::string& scheme);

    // Link schemes: schemes whose links a page uses to talk to the application (its own URL scheme). The
    // delegate handles them; the engine never loads nor hands them on. Register them before the first web
    // view loads anything (the engine learns them when it starts, with the first page open).
    static void addLinkScheme(const std::string& scheme);
    static bool isLinkScheme(const std::string& scheme);
    static std::set<std::string> linkSchemes();
    // Schemes of other applications that pages link to (calls, messages, mail). The engine knows them too, so
    // that a script's navigation to one reaches the decision as well (for schemes it does not know, the
    // engine asks only after a tap of the resident).
    static const std::set<std::string>& outsideSchemes();

    // The outcome for a navigation the delegate allowed or refused: web schemes load, link schemes stop
    // with the delegate, and any other scheme (a call, a map app) goes to the application object when the
    // resident tapped its link in the page itself: neither a script nor a frame inside the page starts
    // another application.
    static NavigationOutcome decide(const NavigationAction& action, bool delegateAllows);

    // The navigation type the delegate sees.
    static NavigationType typeFor(EngineNavigation navigation, bool afterTap);
};

}  // namespace web
