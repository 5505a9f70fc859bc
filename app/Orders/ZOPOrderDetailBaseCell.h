#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Foundation/ZOPBaseTableViewCell.h"

class ZOPOrder;
class ZOPOrderBaseCellDelegate;

// The base of the order detail's rows: the row's data is the order, kept for the row; the screen that shows
// the rows is their delegate. Subclasses show the order by overriding setOrder (calling this one first).
class ZOPOrderDetailBaseCell : public ZOPBaseTableViewCell {
  public:
    using ZOPBaseTableViewCell::ZOPBaseTableViewCell;

    const std::shared_ptr<ZOPOrder>& order() const { return order_; }
    const std::weak_ptr<ZOPOrderBaseCellDelegate>& delegate() const { return delegate_; }
    virtual void setDelegate(std::weak_ptr<ZOPOrderBaseCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Hands an order (held or shared) to setOrder; other data is kept only.
    void setData(const std::any& data) override;
    virtual void setOrder(const std::shared_ptr<ZOPOrder>& order) { order_ = order; }

    // The order a row's data holds (shared or held), or null.
    static const ZOPOrder* orderIn(const std::any& data);

  private:
    std::shared_ptr<ZOPOrder> order_;
    std::weak_ptr<ZOPOrderBaseCellDelegate> delegate_;
};
