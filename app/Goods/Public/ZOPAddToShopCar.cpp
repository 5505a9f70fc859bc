#include "app/Goods/Public/ZOPAddToShopCar.h"

#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "platform/ui/views/Window.h"

bool addToShopCarFrom(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& partner,
                      ui::Point begin, ZOPShopCarButton& cartButton, std::optional<ui::Point> control,
                      std::function<void()> landed) {
    const auto& cart = ZOPSettings::sharedInstance().shopCar();
    if (!team || !partner || !cart->canAddTeam(team, partner)) return false;
    cart->addTeam(team, partner);

    const ui::Point end = cartButton.convertPointTo(kShopCarFlightEnd, nullptr);
    std::weak_ptr<ui::View> button = cartButton.sharedFromThis();
    const auto done = [button, landed = std::move(landed)] {
        if (landed) landed();
        if (auto cartView = button.lock()) {
            if (auto badge = badgeView(*cartView)) heartBeatAnimation(*badge);
        }
    };
    ui::Window* window = ui::Window::keyWindow();
    if (window == nullptr) {
        done();
    } else if (control) {
        moveAnimiatonWithBeginPoint(*window, begin, end, *control, done);
    } else {
        moveAnimiatonWithBeginPoint(*window, begin, end, done);
    }
    return true;
}

bool addToShopCar(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& partner,
                  ui::Point point, ui::View& view, ZOPShopCarButton& cartButton) {
    std::weak_ptr<ui::View> tapped = view.sharedFromThis();
    return addToShopCarFrom(team, partner, view.convertPointTo(point, nullptr), cartButton, std::nullopt,
                            [tapped] {
                                if (auto control = std::dynamic_pointer_cast<ui::Button>(tapped.lock())) {
                                    heartBeatAnimation(*control, kJoinButtonPulse);
                                }
                            });
}
