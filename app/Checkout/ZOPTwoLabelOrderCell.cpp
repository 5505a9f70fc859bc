/*
 * Fixes the shared two-label row at the height from RQCellHeight().
 */
#include "app/Checkout/ZOPTwoLabelOrderCell.h"

ZOPTwoLabelOrderCell::ZOPTwoLabelOrderCell(std::string reuseIdentifier)
    : ZOPTwoLabelCell(Style::Default, std::move(reuseIdentifier), RQCellHeight()) {}
