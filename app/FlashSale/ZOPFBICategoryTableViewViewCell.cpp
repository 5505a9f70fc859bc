/*
 * Builds the row from a red bar, a centred title and a right border, and switches between its two
 * looks by hiding one edge and recolouring the rest. setCategory() and setChoosed() touch separate
 * state, so code that reuses a cell has to call both.
 */
#include "app/FlashSale/ZOPFBICategoryTableViewViewCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPCategory.h"

namespace {

ui::Color chosenRed() {
    return theme::red();
}
ui::Color plainGrey() {
    return theme::panelGrey();
}

}  // namespace

ZOPFBICategoryTableViewViewCell::ZOPFBICategoryTableViewViewCell()
    : ui::TableViewCell(ui::TableViewCell::Style::Default, RQIdentifier<ZOPFBICategoryTableViewViewCell>()),
      leftV_(std::make_shared<ui::View>(ui::Rect(0, 0, 2, RQCellHeight()))),
      titleL_(std::make_shared<ui::Label>(ui::Rect(2, 0, kWidth - 2, RQCellHeight()))),
      rightLine_(lineWithHeight(RQCellHeight(), theme::hairline())) {
    setSelectionStyle(SelectionStyle::None);
    leftV_->setBackgroundColor(chosenRed());
    contentView().addSubview(leftV_);
    titleL_->setFont(theme::font(14));
    titleL_->setTextAlignment(ui::TextAlignment::Center);
    titleL_->setText(kPlaceholderText);
    contentView().addSubview(titleL_);
    setLeft(*rightLine_, kWidth - theme::kHairline);
    contentView().addSubview(rightLine_);
    // choosed_ is already false, but the bar starts out visible and no background is set yet; this
    // call gives the new cell its unchosen look.
    setChoosed(false);
}

void ZOPFBICategoryTableViewViewCell::setCategory(std::shared_ptr<ZOPCategory> category) {
    category_ = std::move(category);
    // A null category clears the title, so a reused cell does not keep an earlier name.
    titleL_->setText(category_ ? category_->name : std::string());
}

void ZOPFBICategoryTableViewViewCell::setChoosed(bool choosed) {
    choosed_ = choosed;
    leftV_->setHidden(!choosed);
    setBackgroundColor(choosed ? ui::Color::white() : plainGrey());
    contentView().setBackgroundColor(choosed ? ui::Color::white() : plainGrey());
    titleL_->setTextColor(choosed ? chosenRed() : theme::greyText());
    rightLine_->setHidden(choosed);
}
