#pragma once

#include <functional>
#include <memory>
#include <optional>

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

// The same road with the flight's begin in key-window coordinates, along a curve through `control` (growing
// and shrinking on the way) when one is given; `landed` runs when it lands, before the badge pulses.
bool addToShopCarFrom(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& partner,
                      ui::Point begin, ZOPShopCarButton& cartButton, std::optional<ui::Point> control,
                      std::function<void()> landed);
