#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/text/Label.h"

// An order's follow-up order: a header with its state text and a disclosure arrow, then one line per item
// with the item's title and quantity. The screen opens the follow-up order on a tap.
class ZOPOrderReplenishCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderReplenishCell";
    static constexpr const char* kTitle = "补货订单";
    static constexpr const char* kArrowImage = "icon_right_more";
    static constexpr const char* kQuantityPattern = "x%zd";
    static constexpr double kHeaderHeight = 32;
    static constexpr double kLineHeight = 30;

    explicit ZOPOrderReplenishCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    // 32 + 30 for each item line of the follow-up order.
    static double RQCellHeightWithModel(const std::any& model);

    ui::Label& replentishStateLabel() const { return *replentishStateLabel_; }
    ui::View& line() const { return *line_; }
    const std::vector<std::shared_ptr<ui::View>>& viewsArray() const { return viewsArray_; }

  private:
    std::shared_ptr<ui::Label> replentishStateLabel_;
    std::shared_ptr<ui::View> line_;
    std::vector<std::shared_ptr<ui::View>> viewsArray_;
};
