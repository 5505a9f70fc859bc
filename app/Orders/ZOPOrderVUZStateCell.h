/*
 * Declares a step cell whose constructor fixes the titles and layout, while reachedSteps answers
 * for the order it is given, nullopt meaning no count.
 */
#pragma once

#include <optional>
#include <string>

#include "app/Orders/ZOPOrderStepsCell.h"

// The four-step progress of a flash-sale order.
class ZOPOrderVUZStateCell : public ZOPOrderStepsCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderVUZStateCell";

    explicit ZOPOrderVUZStateCell(Style style = Style::Default, std::string reuseIdentifier = {});

  protected:
    std::optional<std::size_t> reachedSteps(const ZOPOrder& order) const override;
};
