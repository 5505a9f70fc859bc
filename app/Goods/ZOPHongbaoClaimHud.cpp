/*
 * Puts a picture and a short text over a view for a set time. The hud is added to the view before
 * it is shown, and the delayed hide is asked for at once; nothing is returned to the caller, so
 * removal on hide is what takes the hud out of the view.
 */
#include "app/Goods/ZOPHongbaoClaimHud.h"

#include <memory>

#include "app/Goods/ZOPGoodsTexts.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/views/ImageView.h"

void showHongbaoClaimResult(ui::View& view, bool success) {
    auto hud = std::make_shared<ui::ProgressHud>(view.bounds());
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setMode(ui::ProgressHud::Mode::CustomView);
    hud->setAnimationType(ui::ProgressHud::AnimationType::Fade);
    hud->setCustomView(std::make_shared<ui::ImageView>(
        ui::Image::named(success ? "hongbao_exchange_success" : "hongbao_exchange_fail")));
    hud->setLabelText(success ? kHongbaoClaimedText : kHongbaoClaimFailedText);
    view.addSubview(hud);
    hud->show(true);
    hud->hide(true, kHongbaoClaimedSeconds);
}
