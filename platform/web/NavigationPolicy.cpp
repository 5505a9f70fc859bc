#include "platform/web/NavigationPolicy.h"

#include <mutex>

#include "platform/core/AsciiCase.h"

namespace web {

namespace {

std::mutex& schemesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& registeredLinkSchemes() {
    static std::set<std::string> schemes;
    return schemes;
}

}  // namespace

bool NavigationPolicy::isWebScheme(const std::string& scheme) {
    static const std::set<std::string> web{"http", "https", "file", "data", "about", "blob"};
    return web.count(core::asciiLowercase(scheme)) != 0;
}

void NavigationPolicy::addLinkScheme(const std::string& scheme) {
    std::lock_guard lock(schemesMutex());
    registeredLinkSchemes().insert(core::asciiLowercase(scheme));
}

bool NavigationPolicy::isLinkScheme(const std::string& scheme) {
    std::lock_guard lock(schemesMutex());
    return registeredLinkSchemes().count(core::asciiLowercase(scheme)) != 0;
}

std::set<std::string> NavigationPolicy::linkSchemes() {
    std::lock_guard lock(schemesMutex());
    return registeredLinkSchemes();
}

const std::set<std::string>& NavigationPolicy::outsideSchemes() {
    static const std::set<std::string> schemes{"tel", "sms", "mailto"};
    return schemes;
}

NavigationOutcome NavigationPolicy::decide(const NavigationAction& action, bool delegateAllows) {
    if (!delegateAllows) {
        return NavigationOutcome::Refuse;
    }
    const std::string scheme = action.url.scheme();
    if (isWebScheme(scheme)) {
        return NavigationOutcome::Load;
    }
    if (scheme.empty() || isLinkScheme(scheme) || !action.mainFrame ||
        action.type != NavigationType::LinkClicked) {
        return NavigationOutcome::Refuse;
    }
    return NavigationOutcome::HandOff;
}

NavigationType NavigationPolicy::typeFor(EngineNavigation navigation, bool afterTap) {
    switch (navigation) {
        case EngineNavigation::Link:
            return afterTap ? NavigationType::LinkClicked : NavigationType::Other;
        case EngineNavigation::Form:
            return NavigationType::FormSubmitted;
        case EngineNavigation::BackForward:
            return NavigationType::BackForward;
        case EngineNavigation::Reload:
            return NavigationType::Reload;
        case EngineNavigation::Typed:
        case EngineNavigation::Redirect:
        case EngineNavigation::Other:
            break;
    }
    return NavigationType::Other;
}

}  // namespace web
