/*
 * Builds a tappable row whose centred text names a category and whose tap passes that category to
 * the delegate. The constructor stacks the label and both hairlines inside one full-width button.
 * setCategory then rewrites and re-centres the label, and showMore hands on whatever category was
 * set last, which may be null.
 */
#include "app/FlashSale/ZOPFBISectionFootView.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPCategory.h"
#include "platform/ui/views/Screen.h"

ZOPFBISectionFootView::ZOPFBISectionFootView()
    : moreButton_(std::make_shared<ui::Button>(ui::Rect(0, 0, ui::Screen::bounds().width(), RQCellHeight()))),
      imageLabel_(std::make_shared<JTImageLabel>(moreButton_->bounds())) {
    const double w = ui::Screen::bounds().width();
    moreButton_->setBackgroundColor(ui::Color::white());
    moreButton_->addAction(ui::TouchUpInside, [this](ui::Control&) { showMore(); });
    addSubview(moreButton_);
    imageLabel_->textLabel().setText(texts::seeAll);
    imageLabel_->textLabel().setTextColor(theme::darkText());
    imageLabel_->textLabel().setFont(theme::font(14));
    imageLabel_->imageView().setImage(ui::Image::named(kMoreImage));
    imageLabel_->setImageRight(true);
    imageLabel_->setSpace(8);
    // Without this the label would take the touches itself and the button beneath it would miss
    // the tap.
    imageLabel_->setUserInteractionEnabled(false);
    moreButton_->addSubview(imageLabel_);
    moreButton_->addSubview(lineWithWidth(w, theme::hairline()));
    auto bottomLine = lineWithWidth(w, theme::hairline());
    // The line starts at the button's height, 40, so it lies just below the button's own bounds.
    setTop(*bottomLine, height(*moreButton_));
    moreButton_->addSubview(bottomLine);
}

void ZOPFBISectionFootView::setCategory(std::shared_ptr<ZOPCategory> category) {
    category_ = std::move(category);
    imageLabel_->textLabel().setText(std::string(texts::seeAll) +
                                     (category_ ? category_->name : std::string()));
    // The text's width changes with the name, so the label is refitted before it is centred.
    imageLabel_->sizeToFit();
    setCenterX(*imageLabel_, width(*moreButton_) / 2);
}

void ZOPFBISectionFootView::showMore() {
    if (delegate_ != nullptr) delegate_->moreCategory(category_);
}
