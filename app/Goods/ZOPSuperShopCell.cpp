/*
 * Places a row's goods as tiles in two columns. The height and the tile origins are worked out
 * separately from the same tile height and spacing, so a change to one formula needs the same
 * change in the other.
 */
#include "app/Goods/ZOPSuperShopCell.h"

#include "platform/ui/views/Screen.h"

ZOPSuperShopCell::ZOPSuperShopCell(Style style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView().setBackgroundColor(ui::Color::clear());
}

double ZOPSuperShopCell::RQCellHeightWithModel(const std::vector<std::shared_ptr<ZOPTeam>>& teams) {
    // Adding one before halving rounds up: five items give three lines, none gives zero.
    const auto lines = static_cast<double>((teams.size() + 1) / 2);
    return (ZOPFBIGroupListTeamView::RQCellHeight() + kSpacing) * lines + kSpacing;
}

ui::Point ZOPSuperShopCell::tileOrigin(std::size_t index) {
    const double w = ui::Screen::bounds().width();
    const double h = ZOPFBIGroupListTeamView::RQCellHeight();
    // On a 320-point screen the columns start at 10 and 165; index 3 lands in the second column of
    // the second line.
    return ui::Point(static_cast<double>(index % 2) * ((w - 30) / 2 + kSpacing) + kSpacing,
                     static_cast<double>(index / 2) * (h + kSpacing) + kSpacing);
}

void ZOPSuperShopCell::setTeams(const std::vector<std::shared_ptr<ZOPTeam>>& teams, bool cartable) {
    teams_ = teams;
    // The pool gets the old tiles back first, so the new ones come from it.
    for (const auto& tile : teamViews_) tile->removeFromSuperview();
    teamViews_.clear();
    for (std::size_t i = 0; i < teams_.size(); ++i) {
        auto tile = ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(tileOrigin(i));
        tile->enableTap();
        tile->setTeam(teams_[i], cartable);
        // Tiles get the delegate as it is now, so setDelegate() has to come before setTeams().
        tile->setDelagate(delegate_);
        contentView().addSubview(tile);
        teamViews_.push_back(tile);
    }
}
