#pragma once

// The bell of the tab screens' navigation bars: opens the message centre and shows a dot while the signed-in
// resident has unread notices. It follows the count through the sign-in, sign-out and count-change notices.

#include <vector>

#include "platform/core/ObserverToken.h"
#include "platform/ui/controls/Button.h"

class ZOPMessageButton : public ui::Button {
  public:
    // Where a tap leads (the router opens the message list, after a sign-in when nobody is signed in).
    static constexpr const char* kMessageUrl = "quilvane://message";

    // A 44 x 44 bell at the origin, already showing the current count.
    ZOPMessageButton();

    // Hands kMessageUrl to the application's router.
    void onClick();
    // No unread notice removes the dot; any number of them shows it (a dot, not the count).
    void onNoticeNumberChange();

  private:
    std::vector<core::ObserverToken> observers_;
};
