#pragma once

#include <optional>
#include <string>

#include "app/Orders/ZOPOrderStepsCell.h"

// The three-step progress of an ordinary shop's order served or delivered at the door.
class ZOPOrderTohomeStateCell : public ZOPOrderStepsCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderTohomeStateCell";

    explicit ZOPOrderTohomeStateCell(Style style = Style::Default, std::string reuseIdentifier = {});

  protected:
    std::optional<std::size_t> reachedSteps(const ZOPOrder& order) const override;
};
