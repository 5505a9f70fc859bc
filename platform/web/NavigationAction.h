#pragma once

#include "platform/core/Url.h"

namespace web {

// How a navigation came about.
enum class NavigationType {
    LinkClicked,      // the resident followed a link
    FormSubmitted,    // a form was sent
    BackForward,      // back or forward in the history
    Reload,           // the page loads again
    FormResubmitted,  // a sent form is sent again
    Other,            // anything else: a load asked for by the program, a script, a redirect, a frame
};

// A navigation about to start in a web view: where it goes, whether it replaces the whole page (the main
// frame) or only a frame inside it, and how it came about.
struct NavigationAction {
    core::Url url;
    bool mainFrame = true;
    NavigationType type = NavigationType::Other;
};

}  // namespace web
