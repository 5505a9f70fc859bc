/*
 * Wraps one deal tile in a table cell and passes the cell's data and delegate straight on to it.
 * The grey content background forms the gap, since the row is 10 points taller than the tile.
 */
#include "app/Home/ZOPHomeNineNineCell.h"

#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPTeam.h"

ZOPHomeNineNineCell::ZOPHomeNineNineCell(Style style, std::string reuseIdentifier)
    : ZOPTypedCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    contentView().setBackgroundColor(theme::background());
    nineView_ = std::make_shared<ZOPHomeNineNineView>();
    contentView().addSubview(nineView_);
}

double ZOPHomeNineNineCell::RQCellHeightWithModel(const std::any& model) {
    const auto* team = std::any_cast<std::shared_ptr<ZOPTeam>>(&model);
    // Stands in for a null item or a model of another type, so the tile's height rule still gets
    // an object to measure.
    const ZOPTeam none;
    return ZOPHomeNineNineView::RQCellHeightWithModel(team && *team ? **team : none) + 10;
}

void ZOPHomeNineNineCell::setDelegate(ZOPHomeBaseCellDelegate* delegate) {
    ZOPHomeBaseCell::setDelegate(delegate);
    nineView_->setDelegate(delegate);
}

void ZOPHomeNineNineCell::show(const std::shared_ptr<ZOPTeam>& team) {
    nineView_->setData(team);
}
