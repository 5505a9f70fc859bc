/*
 * Keeps one progress HUD per view in a shared association and sends the posts through it. A text
 * post looks up the icon of its type, wraps it in an image view and ends in present(), as the
 * spinner does. The icon table serves all views and is read at the moment of posting, so a later
 * change of icon does not touch a HUD already showing. Clean-up only looks a HUD up and does not
 * create one.
 */
#include "app/Foundation/Categories/UIView+HUD.h"

#include <cmath>
#include <limits>
#include <map>

#include "app/Foundation/Categories/ObjectAssociation.h"
#include "platform/ui/views/ImageView.h"

namespace {

ObjectAssociation<ui::View, ui::ProgressHud>& huds() {
    static ObjectAssociation<ui::View, ui::ProgressHud> association;
    return association;
}

std::map<int, ui::Image>& icons() {
    static std::map<int, ui::Image> table;
    return table;
}

// Brings the HUD to the front of its host, replaces the earlier post's schedule and shows it until `delay`.
void present(ui::View& view, ui::ProgressHud& hud, double delay) {
    // Repeated on each post because hudCleanUp may have taken the HUD off the view since the last
    // one.
    view.addSubview(hud.sharedFromThis());
    view.bringSubviewToFront(&hud);
    // Has to come before the new hide is scheduled: the hide left from a 1.5-second error would
    // otherwise cut short a 30-second spinner posted after it.
    hud.cancelPendingHides();
    hud.show(true);
    hud.hide(true, delay);
}

void postText(ui::View& view, const std::string& text, int iconType, double delay) {
    // A type without a registered icon still posts its text, with an empty image in the icon's
    // place.
    hudPostImage(view, getIconforType(iconType).value_or(ui::Image()), text, delay);
}

}  // namespace

void hudPostImage(ui::View& view, const ui::Image& image, const std::string& text, double delay) {
    auto hud = HUD(view);
    hud->setCustomView(std::make_shared<ui::ImageView>(image));
    hud->setMode(ui::ProgressHud::Mode::CustomView);
    hud->setLabelText(text);
    present(view, *hud, delay);
}

std::shared_ptr<ui::ProgressHud> HUD(ui::View& view) {
    if (auto hud = huds().get(view)) return hud;
    auto hud = ui::ProgressHud::forView(view);
    hud->setAnimationType(ui::ProgressHud::AnimationType::Fade);
    // A HUD that has timed out stays attached to its view, ready for the next post; only
    // hudCleanUp detaches it.
    hud->setRemoveFromSuperViewOnHide(false);
    huds().set(view, hud);
    return hud;
}

std::shared_ptr<ui::ProgressHud> getExistHUD(const ui::View& view) {
    return huds().get(view);
}

void hudPostLoading(ui::View& view, const std::string& text) {
    auto hud = HUD(view);
    hud->setCustomView(nullptr);
    hud->setMode(ui::ProgressHud::Mode::Indeterminate);
    hud->setLabelText(text);
    present(view, *hud, kHUDLoadingLimit);
}

void hudPostTip(ui::View& view, const std::string& text) {
    if (text.empty()) return hudCleanUp(view, true);
    postText(view, text, kHUDIconMessage, kHUDTipDuration);
}

void hudPostMessage(ui::View& view, const std::optional<std::string>& text) {
    if (!text) return;
    hudPostMessage(view, *text, kHUDMessageDuration);
}

void hudPostMessage(ui::View& view, const std::string& text, double delay) {
    if (text.empty()) return hudCleanUp(view, true);
    if (text.find(kHUDHiddenMessageWord) != std::string::npos) return;
    postText(view, text, kHUDIconMessage, delay);
}

void hudPostError(ui::View& view, const std::string& text) {
    hudPostError(view, text, kHUDErrorDuration);
}

void hudPostError(ui::View& view, const std::string& text, double delay) {
    if (text.empty()) return hudCleanUp(view, true);
    postText(view, text, kHUDIconError, delay);
}

void hudPostSuccess(ui::View& view, const std::string& text) {
    hudPostSuccess(view, text, kHUDSuccessDuration);
}

void hudPostSuccess(ui::View& view, const std::string& text, double delay) {
    postText(view, text, kHUDIconSuccess, delay);
}

void hudCleanUp(ui::View& view, bool /*animated*/) {
    auto hud = getExistHUD(view);
    if (!hud) return;
    hud->cancelPendingHides();
    // The alpha is compared with a small tolerance, so a rounding residue left by a fade counts as
    // invisible. A faded or hidden HUD stays attached, but its pending hides are already cancelled
    // by now.
    const bool visible = std::fabs(hud->alpha()) > std::numeric_limits<float>::epsilon() && !hud->isHidden();
    if (visible) hud->removeFromSuperview();
}

void setIconForType(const ui::Image& icon, int type) {
    if (icon.isEmpty()) {
        // Erasing, rather than storing the empty image, makes getIconforType answer nothing for
        // this type again.
        icons().erase(type);
    } else {
        icons()[type] = icon;
    }
}

std::optional<ui::Image> getIconforType(int type) {
    const auto it = icons().find(type);
    if (it == icons().end()) return std::nullopt;
    return it->second;
}
