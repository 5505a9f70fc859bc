#include "app/Foundation/ZOPTwoLabelMoreCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPCellArrow.h"

namespace {

constexpr double kValueToArrowGap = 8.0;

}  // namespace

ZOPTwoLabelMoreCell::ZOPTwoLabelMoreCell(Style style, std::string reuseIdentifier)
    : ZOPTwoLabelCell(style, std::move(reuseIdentifier), RQCellHeight()) {
    accessory_ = ZOPMakeCellArrow(RQCellHeight() / 2.0);
    contentView().addSubview(accessory_);
    setRight(rightLabel(), left(*accessory_) - kValueToArrowGap);
}
