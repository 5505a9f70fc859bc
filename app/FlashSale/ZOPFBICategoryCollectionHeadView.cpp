/*
 * Shows one line of hint text and works out its left inset anew at each layout, so the text
 * follows the header's width.
 */
#include "app/FlashSale/ZOPFBICategoryCollectionHeadView.h"

#include <cmath>

#include "app/Foundation/ZOPTheme.h"

ZOPFBICategoryCollectionHeadView::ZOPFBICategoryCollectionHeadView() : label_(std::make_shared<ui::Label>()) {
    setBackgroundColor(ui::Color::white());
    label_->setText(kText);
    label_->setFont(theme::font(11));
    label_->setTextColor(theme::greyText());
    addSubview(label_);
}

double ZOPFBICategoryCollectionHeadView::textInset(double width) {
    // At 215 wide, n = floor(195 / 70) = 2 and the inset is floor(115 / 3) = 38. From 20 up to 90
    // points n is 0, and the inset takes up the width.
    const double n = std::floor((width - 20) / 70);
    return std::floor((width - 50 * n) / (n + 1));
}

void ZOPFBICategoryCollectionHeadView::layoutSubviews() {
    ui::CollectionReusableView::layoutSubviews();
    const double w = bounds().width();
    const double g = textInset(w);
    label_->setFrame(ui::Rect(g, 0, w - g, RQCellHeight()));
}
