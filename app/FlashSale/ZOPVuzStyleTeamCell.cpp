/*
 * Puts one goods tile at the top left of a white cell and passes item, cart flag and delegate on
 * to it.
 */
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"

ZOPVuzStyleTeamCell::ZOPVuzStyleTeamCell()
    : teamView_(std::make_shared<ZOPFBIGroupListTeamView>(ui::Point(0, 0))) {
    contentView().setBackgroundColor(ui::Color::white());
    contentView().addSubview(teamView_);
}

double ZOPVuzStyleTeamCell::RQCellHeight() {
    return ZOPFBIGroupListTeamView::RQCellHeight();
}

void ZOPVuzStyleTeamCell::setTeam(const std::shared_ptr<ZOPTeam>& team, bool cartable) {
    team_ = team;
    teamView_->setTeam(team, cartable);
}

void ZOPVuzStyleTeamCell::setDelagate(std::weak_ptr<ZOPFBIGroupListTeamViewDelegate> delegate) {
    // Copied first, because the next line moves the pointer away.
    delagate_ = delegate;
    teamView_->setDelagate(std::move(delegate));
}
