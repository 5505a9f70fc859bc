/*
 * Hands the application's outside links to one process-wide desktop opener and falls back to an
 * alert that offers the text for copying. The alert comes up at once when the opener does not take
 * the link, or from the callback when opening fails afterwards.
 */
#include "platform/host/window/DesktopLinks.h"

#include "platform/core/Application.h"
#include "platform/core/Pasteboard.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/Url.h"
#include "platform/ui/feedback/AlertView.h"

namespace host {

namespace {

std::unique_ptr<core::DesktopOpener>& opener() {
    static std::unique_ptr<core::DesktopOpener> desktop;
    return desktop;
}

}  // namespace

void DesktopLinks::install(core::DesktopOpener::Commands commands) {
    // The handlers below look the opener up at each call rather than holding it, so installing
    // again replaces it for them too.
    opener() = std::make_unique<core::DesktopOpener>(std::move(commands));
    core::Application::shared().setOutsideOpener(
        {[](const core::Url& url) { return opener() && opener()->canOpen(url); },
         [](const core::Url& url) {
             // The callback holds its own copy of url, so it does not depend on the caller's
             // reference.
             if (opener() && opener()->open(url, [url](bool opened) {
                     if (!opened) showCannotOpen(url);
                 })) {
                 return true;
             }
             showCannotOpen(url);
             return false;
         }});
}

std::shared_ptr<ui::AlertView> DesktopLinks::showCannotOpen(const core::Url& url) {
    // For a call, a path of %2B86 is shown and copied as +86; one that cannot be decoded stays as
    // written.
    const bool call = url.scheme() == "tel";
    // A number is shown as the resident would dial it, without escapes.
    const std::string shown = call ? core::percentDecode(url.path()).value_or(url.path()) : url.string();
    // A call to no number has nothing to show or to copy.
    if (call && shown.empty()) return nullptr;
    auto alert = call ? std::make_shared<ui::AlertView>(shown, kCannotCallMessage, kCancelTitle)
                      : std::make_shared<ui::AlertView>(kCannotOpenTitle, shown, kCancelTitle);
    alert->addButton(kCopyTitle, [shown] { core::Pasteboard::general().setString(shown); });
    alert->show();
    return alert;
}

}  // namespace host
