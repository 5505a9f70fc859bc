/*
 * Lays out a notice row that adds no block of its own: placing and measuring both hand
 * ZOPSeverCell the same top of 40 and the same line limit, so content and row height agree.
 */
#include "app/Location/ZOPShopNextDoorCell.h"

namespace {

// The text starts 10 below the steward's name (bottom at 30).
constexpr double kTextTop = 30.0 + 10.0;

}  // namespace

ZOPShopNextDoorCell::ZOPShopNextDoorCell(Style style, std::string reuseIdentifier)
    : ZOPSeverCell(style, std::move(reuseIdentifier), kTextTop, 45, kTextLines) {}

void ZOPShopNextDoorCell::setNotice(const ZOPNotice& notice) {
    ZOPSeverCell::setNotice(notice);
    placeBody(notice, kStewardLineHeight);
}

double ZOPShopNextDoorCell::RQCellHeightWithModel(const ZOPNotice& notice) {
    return bodyHeight(notice, kStewardLineHeight, kTextLines);
}
