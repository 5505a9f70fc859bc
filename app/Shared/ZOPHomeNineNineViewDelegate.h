#pragma once

#include <memory>
#include <optional>

#include "platform/ui/geometry/Point.h"

class ZOPTeam;

namespace ui {
class View;
}

// Told when the resident turns the quantity stepper of a deal tile.
class ZOPHomeNineNineViewDelegate {
  public:
    virtual ~ZOPHomeNineNineViewDelegate() = default;

    // A raise: the receiver runs the cart's add checks and adds one unit itself, answering whether it did (a
    // refusal keeps the stepper and the cart as they were). `point` is the centre of the plus button in the
    // coordinates of `view`, the stepper. None: not implemented; the tile then goes on by itself.
    virtual std::optional<bool> nineViewAddTeam(const std::shared_ptr<ZOPTeam>& /*team*/, ui::Point /*point*/,
                                                ui::View& /*view*/) {
        return std::nullopt;
    }
    // A lowering, for feedback only: the tile lowers the cart line itself right after.
    virtual void nineViewRemoveTeam(const std::shared_ptr<ZOPTeam>& /*team*/) {}
};
