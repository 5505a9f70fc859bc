#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/text/Label.h"

// The order's long state sentence on a light orange band; an unpaid order adds the closing note.
class ZOPOrderHeaderCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderHeaderCell";
    static constexpr const char* kUnpaidPattern = "%@ (如未付款，订单会在下单15分钟后关闭)";
    static constexpr double kHeight = 50;

    explicit ZOPOrderHeaderCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    static double RQCellHeightWithModel(const std::any& /*model*/) { return kHeight; }
    // The sentence the row shows for the order.
    static std::string sentenceFor(const ZOPOrder& order);

    ui::Label& textL() const { return *textL_; }

  private:
    std::shared_ptr<ui::Label> textL_;
};
