/*
 * Keeps the dot on the bell in step with the unread count. The constructor shows the current count
 * and then subscribes to three notifications that all run the same refresh, while a tap only
 * passes the message address to the router.
 */
#include "app/Shared/ZOPMessageButton.h"

#include <optional>
#include <string>

#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/views/Accessibility.h"

ZOPMessageButton::ZOPMessageButton() {
    setFrame(ui::Rect(0, 0, 44, 44));
    setImage(ui::Image::named("icon_notice"), ui::Normal);
    setImage(ui::Image::named("icon_notice2"), ui::Selected);
    setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    setImageEdgeInsets(ui::EdgeInsets(0, 0, 0, 12));
    setExclusiveTouch(true);
    ui::setAccessibilityLabel(*this, texts::messages);
    // The button is owned by its bar; the action and the observers die with it, so `this` stays valid.
    addTarget(this, ui::TouchUpInside, [this](ui::Control&) { onClick(); });
    // Called once by hand, since the observers below report only later changes.
    onNoticeNumberChange();
    for (const char* name :
         {ZOPSettings::kSignInNotify, ZOPSettings::kSignOutNotify, ZOPSettings::kNoticeNumberChangeNotify}) {
        observers_.push_back(core::NotificationCenter::defaultCenter().addObserver(
            name, [this](const core::Notification&) { onNoticeNumberChange(); }));
    }
}

void ZOPMessageButton::onClick() {
    ZOPUrlHandle::sharedInstance().handelUrl(kMessageUrl);
}

// Reads the count from ZOPSettings and not from the notification, so one handler serves all three.
// A count of 0 or less removes the dot.
void ZOPMessageButton::onNoticeNumberChange() {
    if (ZOPSettings::sharedInstance().noticeNumber() < 1) {
        setBadgeNumber(*this, std::nullopt);
    } else {
        setBadgeNumberWithUpdate(*this);
    }
}
