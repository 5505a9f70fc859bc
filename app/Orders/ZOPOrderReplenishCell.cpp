/*
 * Shows a follow-up order as a lasting header with a changing set of item rows below it. The
 * constructor builds the header, its state label and the line once, while setOrder throws the item
 * rows away and builds them anew. RQCellHeightWithModel counts the same items with the same
 * constants, so a change to the row layout has to be made in both.
 */
#include "app/Orders/ZOPOrderReplenishCell.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

ZOPOrderReplenishCell::ZOPOrderReplenishCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeaderHeight));
    header->setBackgroundColor(ui::Color::white());
    contentView().addSubview(header);
    auto title =
        rq_labelWithFrame(ui::Rect(10, 0, 100, kHeaderHeight), theme::font(14), theme::priceOrange());
    title->setText(kTitle);
    header->addSubview(title);
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named(kArrowImage));
    // The arrow is placed first because the state label is measured from its left edge: the label
    // starts 115 before it and is 100 wide, which leaves a gap of 15.
    setRight(*arrow, w - 7);
    setCenterY(*arrow, kHeaderHeight / 2);
    header->addSubview(arrow);
    replentishStateLabel_ = rq_labelWithFrame(ui::Rect(left(*arrow) - 115, 0, 100, kHeaderHeight),
                                              theme::font(14), theme::darkText(), 2);
    header->addSubview(replentishStateLabel_);
    line_ = lineWithWidth(w - 10, theme::hairline());
    setLeft(*line_, 10);
    setNoneCeilfBottom(*line_, kHeaderHeight);
    // The line is a sibling above the header, whose white background would otherwise cover it.
    contentView().insertSubviewAbove(line_, header.get());
}

// Two items give 32 + 30 * 2 = 92; no order or no follow-up order leaves the bare header, 32.
double ZOPOrderReplenishCell::RQCellHeightWithModel(const std::any& model) {
    const ZOPOrder* order = orderIn(model);
    const auto followUp = order ? order->replenish_order() : nullptr;
    const std::size_t lines = followUp ? followUp->orderdetails.size() : 0;
    return kHeaderHeight + kLineHeight * static_cast<double>(lines);
}

void ZOPOrderReplenishCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    const auto followUp = order->replenish_order();
    replentishStateLabel_->setText(followUp ? followUp->orderStr() : std::string());
    // A reused cell still holds the previous order's rows, so they leave the view before the list
    // forgets them.
    for (const auto& view : viewsArray_) view->removeFromSuperview();
    viewsArray_.clear();
    const double w = ui::Screen::bounds().width();
    const ui::Font font = theme::font(13);
    const ui::Color grey = theme::greyText();
    // The conditional yields a temporary list, which the reference keeps alive until the method
    // ends.
    const auto& details = followUp ? followUp->orderdetails : std::vector<std::shared_ptr<ZOPOrderDetail>>();
    for (std::size_t i = 0; i < details.size(); ++i) {
        // Rows stack from the header down: the third, i = 2, starts at 32 + 30 * 2 = 92.
        auto row = std::make_shared<ui::View>(
            ui::Rect(10, kHeaderHeight + kLineHeight * static_cast<double>(i), w - 20, kLineHeight));
        row->setBackgroundColor(ui::Color::white());
        auto title = rq_labelWithFrame(ui::Rect(0, 10, row->frame().width() - 40, 15), font, grey);
        // A null item still gets a row, with an empty title and quantity 0, because the height
        // counts it too.
        title->setText(details[i] && details[i]->team ? details[i]->team->title : std::string());
        auto quantity = rq_labelWithFrame(ui::Rect(right(*title), top(*title), 40, 15), font, grey, 2);
        quantity->setText(stringWithCount(kQuantityPattern, details[i] ? details[i]->quantity : 0));
        row->addSubview(title);
        row->addSubview(quantity);
        contentView().addSubview(row);
        viewsArray_.push_back(row);
    }
    // The new rows were added above the line, so it is brought back to the front.
    contentView().bringSubviewToFront(line_.get());
}
