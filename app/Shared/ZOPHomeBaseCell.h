#pragma once

#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "app/Foundation/ZOPTypedCell.h"
#include "app/Shared/ZOPHomeBaseCellDelegate.h"

// The base of the rows of the home-style tables: a row never acts on a tap itself but reports it to its
// delegate, the screen that owns the table (which outlives its rows). A row whose inner views report too
// hands them the same delegate by overriding setDelegate.
class ZOPHomeBaseCell : public ZOPBaseTableViewCell {
  public:
    using ZOPBaseTableViewCell::ZOPBaseTableViewCell;

    ZOPHomeBaseCellDelegate* delegate() const { return delegate_; }
    virtual void setDelegate(ZOPHomeBaseCellDelegate* delegate) { delegate_ = delegate; }

  private:
    ZOPHomeBaseCellDelegate* delegate_ = nullptr;
};

// A home row that shows one model type (see ZOPTypedCell).
template <class Model>
using ZOPHomeTypedCell = ZOPTypedCell<Model, ZOPHomeBaseCell>;
