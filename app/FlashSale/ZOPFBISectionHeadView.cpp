/*
 * Draws a section title that seems to cut a gap into a hairline. The constructor adds the line
 * first and the white-backed title over it; setCategory then sizes the title to its text plus
 * margins, so the white box hides just that stretch of the line.
 */
#include "app/FlashSale/ZOPFBISectionHeadView.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPCategory.h"
#include "platform/ui/views/Screen.h"

ZOPFBISectionHeadView::ZOPFBISectionHeadView()
    : titleLabel_(std::make_shared<ui::Label>()),
      line_(lineWithWidth(ui::Screen::bounds().width() - 2 * kTextMargin, theme::hairline())) {
    const double w = ui::Screen::bounds().width();
    setBackgroundColor(ui::Color::white());
    auto gap = std::make_shared<ui::View>(ui::Rect(0, 0, w, kGap));
    gap->setBackgroundColor(theme::background());
    addSubview(gap);
    setLeft(*line_, kTextMargin);
    // 10 of gap plus half of the 30-high row puts the line at the row's middle.
    setCenterY(*line_, 25);
    addSubview(line_);
    titleLabel_->setFrame(ui::Rect(0, kGap, w - 2 * kTextMargin, 30));
    titleLabel_->setFont(theme::font(12));
    titleLabel_->setTextColor(theme::lightGreyText());
    titleLabel_->setBackgroundColor(ui::Color::white());
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(titleLabel_);
    auto top = lineWithWidth(w, theme::hairline());
    setTop(*top, kGap);
    addSubview(top);
}

void ZOPFBISectionHeadView::setCategory(std::shared_ptr<ZOPCategory> category) {
    category_ = std::move(category);
    std::string text = category_ ? category_->name : std::string();
    if (category_ && !category_->slogan.empty()) text += " " + category_->slogan;
    titleLabel_->setText(text);
    titleLabel_->sizeToFit();
    // A text 60 wide gets a box of 100: with centred text, 20 white points stay on each side.
    setWidth(*titleLabel_, width(*titleLabel_) + 2 * kTextMargin);
    setHeight(*titleLabel_, 30);
    setTop(*titleLabel_, kGap);
    // Centring must follow the width change, or the box would sit off the middle.
    setCenterX(*titleLabel_, centerX(*line_));
}
