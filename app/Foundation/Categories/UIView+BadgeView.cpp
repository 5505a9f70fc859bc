/*
 * Shows, changes and removes the small badge on a view. The badge is kept nowhere but among the
 * view's subviews, where badgeView looks it up by type. The count and update variants turn their
 * input into text for setBadgeNumber, which reuses or creates the badge, has setBadgeViewFrame
 * size it, and then fills in the label.
 */
#include "app/Foundation/Categories/UIView+BadgeView.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Foundation/ZOPTexts.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Accessibility.h"

namespace {

constexpr const char* kBadgeImage = "icon_message";
constexpr const char* kDotImage = "icon_dot";

}  // namespace

std::shared_ptr<LWBadgeView> badgeView(const ui::View& view) {
    for (const auto& subview : view.subviews()) {
        if (auto badge = std::dynamic_pointer_cast<LWBadgeView>(subview)) return badge;
    }
    return nullptr;
}

void setBadgeView(ui::View& view, const std::shared_ptr<LWBadgeView>& badge) {
    if (auto old = badgeView(view)) {
        // Setting the same badge again leaves it where it is among the subviews.
        if (old == badge) return;
        old->removeFromSuperview();
    }
    if (badge) view.addSubview(badge);
}

void setBadgeNumber(ui::View& view, const std::optional<std::string>& text) {
    if (!text || *text == "0") {
        setBadgeView(view, nullptr);
        ui::setAccessibilityValue(view, "");
        return;
    }
    // What the badge says is read after the view's name: its count or word, the dot as "未读".
    ui::setAccessibilityValue(view, *text == kBadgeUpdateText ? std::string(texts::unread) : *text);
    std::string shown = *text;
    // 999 stays as it is, 1000 becomes "999+". Only the shown copy changes: the accessibility
    // value set above keeps the full count.
    if (integerValue(shown) >= kBadgeLimit) shown = kBadgeOverflowText;
    auto badge = badgeView(view);
    if (!badge) {
        badge = std::make_shared<LWBadgeView>();
        setBadgeView(view, badge);
    }
    // Set on every call, since a reused badge may still carry the dot picture.
    badge->setImage(ui::Image::named(kBadgeImage).stretchable(8, 10));
    setBadgeViewFrame(view, shown);
    ui::Label& label = badge->label();
    label.setText("");
    label.setTextAlignment(ui::TextAlignment::Center);
    // The label takes its size from the badge, so the badge's frame must be set before.
    label.setFrame(badge->bounds());
    label.setText(shown);
    if (shown == kBadgeUpdateText) {
        badge->setImage(ui::Image::named(kDotImage));
        label.setText("");
    }
}

void setBadgeNumberWithInt(ui::View& view, std::uint64_t number) {
    // Zero becomes exactly "0", the text that removes the badge.
    setBadgeNumber(view, std::to_string(number));
}

void setBadgeNumberWithUpdate(ui::View& view) {
    setBadgeNumber(view, std::string(kBadgeUpdateText));
}

void setBadgeOrgin(ui::View& view, ui::Point origin) {
    if (auto badge = badgeView(view)) {
        // These setters round up to whole points: 10.2 becomes 11.
        setLeft(*badge, origin.x);
        setTop(*badge, origin.y);
    }
}

void setBadgeViewFrame(ui::View& view, const std::string& text) {
    auto badge = badgeView(view);
    if (!badge) return;
    const std::int64_t value = integerValue(text);
    // Stays in force for single digits and for texts no branch below names.
    ui::Rect frame(-2, 0, 16, 16);
    // Tested first, so the width does not depend on the number integerValue reads from "999+".
    if (text == kBadgeOverflowText) {
        frame = ui::Rect(-2, 0, 30, 16);
    } else if (value >= 10 && value <= 99) {
        frame = ui::Rect(-2, 0, 18, 16);
    } else if (value >= 100 && value <= 999) {
        frame = ui::Rect(-2, 0, 24, 16);
    } else if (text == kBadgeUpdateText) {
        // Measured from the right edge, so the view needs its final width by now: 100 wide puts
        // the dot at x = 78. A later resize does not move it.
        frame = ui::Rect(view.frame().size.width - 22, 11, 8, 8);
    } else if (text == "new" || text == "hot") {
        frame = ui::Rect(-2, 0, 10, 10);
    }
    badge->setFrame(frame);
}
