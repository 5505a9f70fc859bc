#include "app/Goods/Public/ZOPAddToShopCar.h"

#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "platform/ui/views/Window.h"

bool addToShopCar(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& partner,
                  ui::Point point, ui::View& view, ZOPShopCarButton& cartButton) {
    const auto& cart = ZOPSettings::sharedInstance().shopCar();
    if (!team || !partner || !cart->canAddTeam(team, partner)) return false;
    cart->addTeam(team, partner);

    const ui::Point begin = view.convertPointTo(point, nullptr);
    const ui::Point end = cartButton.convertPointTo(kShopCarFlightEnd, nullptr);
    std::weak_ptr<ui::View> button = cartButton.sharedFromThis();
    std::weak_ptr<ui::View> tapped = view.sharedFromThis();
    const auto landed = [button, tapped] {
        if (auto cartView = button.lock()) {
            if (auto badge = badgeView(*cartView)) heartBeatAnimation(*badge);
        }
        if (auto control = std::dynamic_pointer_cast<ui::Button>(tapped.lock())) {
            heartBeatAnimation(*control, kJoinButtonPulse);
        }
    };
    if (ui::Window* window = ui::Window::keyWindow()) {
        moveAnimiatonWithBeginPoint(*window, begin, end, landed);
    } else {
        landed();
    }
    return true;
}
