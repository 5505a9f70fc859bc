/*
 * Supplies half-width measures to the base tile and recycles tiles through a shared queue. Leaving
 * a superview puts a tile at the back, and resuseOperateViewWithOrigin takes from the front,
 * creating one only when the queue is empty.
 */
#include "app/Home/ZOPHomeOperateView.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "platform/ui/views/Screen.h"

namespace {

ZOPHomeOperateBannerView::Layout halfWidth() {
    const double half = ui::Screen::bounds().width() / 2;
    // At a screen width of 375 the half is 187.5: the picture starts at 117.5 and the 107.5-wide
    // texts end there.
    return {ui::Rect(half - 6 - 64, 8, 64, 64), ui::Rect(10, 20, half - 80, 18),
            ui::Rect(10, 44, half - 80, 14), 16, ZOPHomeOperateView::kPlaceholder};
}

}  // namespace

ZOPHomeOperateView::ZOPHomeOperateView(ui::Point origin)
    : ZOPHomeOperateBannerView(origin, ui::Screen::bounds().width() / 2, RQCellHeight(), halfWidth()) {}

std::deque<std::shared_ptr<ZOPHomeOperateView>>& ZOPHomeOperateView::S_OperateViews() {
    static std::deque<std::shared_ptr<ZOPHomeOperateView>> pool;
    return pool;
}

std::shared_ptr<ZOPHomeOperateView> ZOPHomeOperateView::resuseOperateViewWithOrigin(ui::Point origin) {
    auto& pool = S_OperateViews();
    if (pool.empty()) return std::make_shared<ZOPHomeOperateView>(origin);
    auto tile = pool.front();
    pool.pop_front();
    // Only the position is reset; the tile still shows its earlier banner until the caller sets a
    // new one.
    setOrigin(*tile, origin);
    return tile;
}

void ZOPHomeOperateView::receiveMemoryWarning() {
    S_OperateViews().clear();
}

void ZOPHomeOperateView::removeFromSuperview() {
    auto& pool = S_OperateViews();
    // A tile already out of any view is in the pool or on its way out; it must not be handed out twice.
    if (superview() != nullptr && pool.size() < kPoolLimit) {
        // Queued before the base call, so the pool already holds a reference when the superview
        // lets go. The tile must be owned by a shared_ptr for shared_from_this to work.
        pool.push_back(std::static_pointer_cast<ZOPHomeOperateView>(shared_from_this()));
    }
    ZOPHomeOperateBannerView::removeFromSuperview();
}
