#pragma once

#include <string>

#include "app/Foundation/ZOPTwoLabelCell.h"

// The two-label row of the order confirmation's items and charges, 40 points high.
class ZOPTwoLabelOrderCell : public ZOPTwoLabelCell {
  public:
    static constexpr const char* kClassName = "ZOPTwoLabelOrderCell";
    static double RQCellHeight() { return 40.0; }

    explicit ZOPTwoLabelOrderCell(std::string reuseIdentifier = {});
};
