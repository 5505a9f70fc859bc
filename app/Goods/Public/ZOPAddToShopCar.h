#pragma once

#include <memory>

#include "platform/ui/geometry/Point.h"

class ZOPPartner;
class ZOPShopCarButton;
class ZOPTeam;
namespace ui {
class View;
}

// Where the flight to the cart ends, in the cart button's own coordinates.
inline constexpr ui::Point kShopCarFlightEnd{47, 8};
// The pulse of a tapped plus button once the flight has landed.
inline constexpr double kJoinButtonPulse = 0.48;

// The goods pages' answer to a plus button: asks the cart (which shows its own refusal), adds one unit of
// the item, flies an icon in the key window from `point` of `view` to kShopCarFlightEnd of the cart button
// and, when it lands, pulses the cart button's badge and, when `view` is a button, `view` itself. Answers
// whether the unit went in.
bool addToShopCar(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& partner,
                  ui::Point point, ui::View& view, ZOPShopCarButton& cartButton);
