#pragma once

#include <memory>
#include <string>

#include "app/Orders/ZOPOrderCellDelegate.h"
#include "platform/ui/lists/TableViewCell.h"

class ZOPOrder;

// A row of the order lists: the order it shows and the screen its actions go to.
class ZOPOrderBaseCell : public ui::TableViewCell {
  public:
    explicit ZOPOrderBaseCell(Style style = Style::Default, std::string reuseIdentifier = {});

    const std::shared_ptr<ZOPOrder>& order() const { return order_; }
    // Lays the row out for the order; subclasses first run their parent's.
    virtual void setOrder(std::shared_ptr<ZOPOrder> order);
    void setDelegate(std::weak_ptr<ZOPOrderCellDelegate> delegate) { delegate_ = std::move(delegate); }

  protected:
    // The delegate and the order when both are there, for an action; else a null delegate.
    std::shared_ptr<ZOPOrderCellDelegate> actionDelegate() const;

  private:
    std::shared_ptr<ZOPOrder> order_;
    std::weak_ptr<ZOPOrderCellDelegate> delegate_;
};
