/*
 * Shows an order as a column of line views and recycles them between orders. setOrder moves the
 * current views to the cache, then takes one per order detail back out, making a new one only when
 * the cache is empty. setDelegate then gives the current lines a tap block that leads back to this
 * list and on to its delegate.
 */
#include "app/Shared/ZOPShopCarOrderTableTeamsView.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Model/ZOPOrder.h"
#include "app/Model/ZOPOrderDetail.h"
#include "platform/ui/views/Screen.h"

ZOPShopCarOrderTableTeamsView::ZOPShopCarOrderTableTeamsView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::white());
}

// Three lines give 3 x 70 = 210; an order without lines gives 0.
double ZOPShopCarOrderTableTeamsView::RQCellHeightWithModel(const ZOPOrder& order) {
    return ZOPShopCarOrderTeamView::RQCellHeight() * static_cast<double>(order.orderdetails.size());
}

void ZOPShopCarOrderTableTeamsView::setOrder(std::shared_ptr<ZOPOrder> order) {
    order_ = std::move(order);
    setHeight(*this, order_ ? RQCellHeightWithModel(*order_) : 0.0);
    // The old views go to the cache before any is taken out, so the new order can use them at
    // once. The list is cleared only after the loop that walks it. A null order stops there, with
    // height 0 and no lines.
    for (const auto& view : currentTeamViews_) saveReusableTeameView(view);
    currentTeamViews_.clear();
    if (!order_) return;
    const double w = ui::Screen::bounds().width();
    const double h = ZOPShopCarOrderTeamView::RQCellHeight();
    const auto& details = order_->orderdetails;
    for (std::size_t i = 0; i < details.size(); ++i) {
        auto view = dequeueReuseable();
        view->setFrame(ui::Rect(0, static_cast<double>(i) * h, w, h));
        view->setOrderDetail(details[i]);
        addSubview(view);
        if (i + 1 == details.size() && lastNotShowLine_) view->setNotShowLine(true);
        currentTeamViews_.push_back(view);
    }
}

void ZOPShopCarOrderTableTeamsView::setDelegate(
    std::weak_ptr<ZOPShopCarOrderTableTeamsViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    // A weak reference, as the list owns the views that own these blocks; a strong one would form
    // a cycle.
    std::weak_ptr<ui::View> list = weak_from_this();
    for (const auto& view : currentTeamViews_) {
        view->addTapGestureWithBlock([list](const std::shared_ptr<ZOPTeam>& team) {
            const auto self = std::static_pointer_cast<ZOPShopCarOrderTableTeamsView>(list.lock());
            if (!self) return;
            if (const auto listener = self->delegate_.lock()) listener->orderTeamViewWithTeam(team);
        });
    }
}

std::shared_ptr<ZOPShopCarOrderTeamView> ZOPShopCarOrderTableTeamsView::dequeueReuseable() {
    if (cachTeamViews_.empty()) {
        return std::make_shared<ZOPShopCarOrderTeamView>(
            ui::Rect(0, 0, ui::Screen::bounds().width(), ZOPShopCarOrderTeamView::RQCellHeight()),
            ZOPShopCarTeamViewTypeOrder);
    }
    auto view = cachTeamViews_.front();
    cachTeamViews_.erase(cachTeamViews_.begin());
    // The view may have been the last line of an earlier order, with its bottom line hidden.
    view->setNotShowLine(false);
    return view;
}

void ZOPShopCarOrderTableTeamsView::saveReusableTeameView(
    const std::shared_ptr<ZOPShopCarOrderTeamView>& view) {
    cachTeamViews_.push_back(view);
    view->removeFromSuperview();
}
