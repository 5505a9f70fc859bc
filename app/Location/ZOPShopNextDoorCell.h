#pragma once

#include "app/Location/ZOPSeverCell.h"

// The row of an official notice ("官方"): the steward line, up to three lines of text, the pictures and the
// relative time; no title.
class ZOPShopNextDoorCell : public ZOPSeverCell {
  public:
    static constexpr const char* kClassName = "ZOPShopNextDoorCell";
    static constexpr unsigned kTextLines = 3;

    explicit ZOPShopNextDoorCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setNotice(const ZOPNotice& notice) override;
    // The row's height for the notice, computed without a cell.
    static double RQCellHeightWithModel(const ZOPNotice& notice);
};
