/*
 * Wraps one cart-line view as a table row: the constructor builds the view once, and each later
 * line or delegate is handed straight on to it.
 */
#include "app/Checkout/ZOPShopCarTeamCell.h"

#include "platform/ui/views/Screen.h"

ZOPShopCarTeamCell::ZOPShopCarTeamCell(std::string reuseIdentifier)
    : ZOPBaseTableViewCell(Style::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    contentView().setBackgroundColor(ui::Color::white());
    shopView_ = std::make_shared<ZOPShopCarTeamView>(
        ui::Rect(0, 0, ui::Screen::bounds().width(), ZOPShopCarTeamView::RQCellHeight()));
    contentView().addSubview(shopView_);
}

void ZOPShopCarTeamCell::setShopCarTeam(const std::shared_ptr<ZOPShopCarTeam>& line, bool isSelected,
                                        bool isEdting) {
    // The view keeps only a weak pointer, so this one holds the line while the row shows it.
    shopCarTeam_ = line;
    shopView_->setShopCarTeam(line, isSelected, isEdting);
}

void ZOPShopCarTeamCell::setDelegate(ZOPShopCarTeamViewDelegate* delegate) {
    shopView_->setDelegate(delegate);
}
