#pragma once

#include <deque>
#include <memory>

#include "app/Home/ZOPHomeOperateBannerView.h"

// The half-width to-home tile. Tiles are recycled through one pool per process: a tile leaving its superview
// goes back to the pool (which keeps at most 20, first in, first out) and the next fill takes it from there.
class ZOPHomeOperateView : public ZOPHomeOperateBannerView {
  public:
    static constexpr const char* kPlaceholder = "default_image1";
    static constexpr std::size_t kPoolLimit = 20;
    static double RQCellHeight() { return 80.0; }

    explicit ZOPHomeOperateView(ui::Point origin);

    // A tile from the pool moved to `origin`, or a new one.
    static std::shared_ptr<ZOPHomeOperateView> resuseOperateViewWithOrigin(ui::Point origin);
    // Empties the pool (memory warnings).
    static void receiveMemoryWarning();
    static std::deque<std::shared_ptr<ZOPHomeOperateView>>& S_OperateViews();

    // Returns the tile to the pool when it has room, then leaves the superview.
    void removeFromSuperview() override;
};
