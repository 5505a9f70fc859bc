#pragma once

#include <memory>
#include <string>

#include "app/Orders/ZOPOrderCell.h"

// An order used in a shop with a consumption code: unpaid it offers cancelling and paying, paid or used it
// shows its code and how long the code is valid.
class ZOPToShopeOrderCell : public ZOPOrderCell {
  public:
    static constexpr const char* kClassName = "ZOPToShopeOrderCell";
    static constexpr const char* kValidText = "有效期至: ";

    explicit ZOPToShopeOrderCell(Style style = Style::Default, std::string reuseIdentifier = {});

    static bool showsCode(const ZOPOrder& order);
    // The item lines, the state row, the code or button row when shown and the gap.
    static double RQCellHeightWithModel(const ZOPOrder& order);

    void setOrder(std::shared_ptr<ZOPOrder> order) override;
};
