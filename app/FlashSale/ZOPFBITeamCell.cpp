/*
 * Wraps one deal tile in a collection cell: the item and the delegate are kept here and passed
 * straight on to the tile, and the row height is the tile's own answer.
 */
#include "app/FlashSale/ZOPFBITeamCell.h"

ZOPFBITeamCell::ZOPFBITeamCell() : nineView_(std::make_shared<ZOPHomeNineNineView>()) {
    contentView().setBackgroundColor(ui::Color::clear());
    contentView().addSubview(nineView_);
}

double ZOPFBITeamCell::RQCellHeightWithModel(const ZOPTeam& team) {
    return ZOPHomeNineNineView::RQCellHeightWithModel(team);
}

void ZOPFBITeamCell::setTeam(const std::shared_ptr<ZOPTeam>& team) {
    team_ = team;
    nineView_->setData(team);
}

void ZOPFBITeamCell::setDelegate(ZOPHomeNineNineViewDelegate* delegate) {
    delegate_ = delegate;
    nineView_->setDelegate(delegate);
}
