#pragma once

#include <memory>
#include <vector>

#include "app/Shared/ZOPShopCarOrderTableTeamsViewDelegate.h"
#include "app/Shared/ZOPShopCarOrderTeamView.h"
#include "platform/ui/views/View.h"

class ZOPOrder;

// An order's lines stacked 70 points apart. Line views are kept for reuse: those of an earlier order wait in
// a cache off screen, so a table cell that shows one order after another does not rebuild them. Call
// setOrder before setDelegate: the delegate reaches only the lines that exist when it is set.
class ZOPShopCarOrderTableTeamsView : public ui::View {
  public:
    explicit ZOPShopCarOrderTableTeamsView(const ui::Rect& frame);

    static double RQCellHeightWithModel(const ZOPOrder& order);

    const std::shared_ptr<ZOPOrder>& order() const { return order_; }
    void setOrder(std::shared_ptr<ZOPOrder> order);
    std::weak_ptr<ZOPShopCarOrderTableTeamsViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ZOPShopCarOrderTableTeamsViewDelegate> delegate);
    // Read by the next setOrder.
    bool lastNotShowLine() const { return lastNotShowLine_; }
    void setLastNotShowLine(bool hidden) { lastNotShowLine_ = hidden; }

    const std::vector<std::shared_ptr<ZOPShopCarOrderTeamView>>& currentTeamViews() const {
        return currentTeamViews_;
    }
    const std::vector<std::shared_ptr<ZOPShopCarOrderTeamView>>& cachTeamViews() const {
        return cachTeamViews_;
    }

    std::shared_ptr<ZOPShopCarOrderTeamView> dequeueReuseable();
    void saveReusableTeameView(const std::shared_ptr<ZOPShopCarOrderTeamView>& view);

  private:
    std::shared_ptr<ZOPOrder> order_;
    std::weak_ptr<ZOPShopCarOrderTableTeamsViewDelegate> delegate_;
    bool lastNotShowLine_ = false;
    std::vector<std::shared_ptr<ZOPShopCarOrderTeamView>> currentTeamViews_;
    std::vector<std::shared_ptr<ZOPShopCarOrderTeamView>> cachTeamViews_;
};
