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
    ZOPOrderBaseCellDelegate* delegate() const { return delegate_; }
    void setDelegate(ZOPOrderBaseCellDelegate* delegate) { delegate_ = delegate; }

    // Hands an order (held or shared) to setOrder; other data is kept only.
    void setData(const std::any& data) override;
    virtual void setOrder(const std::shared_ptr<ZOPOrder>& order) { order_ = order; }

  private:
    std::shared_ptr<ZOPOrder> order_;
    ZOPOrderBaseCellDelegate* delegate_ = nullptr;
};
