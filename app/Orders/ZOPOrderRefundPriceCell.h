/*
 * Declares a fixed-height row that shows a caption and one amount, which is set again with each
 * order.
 */
#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/text/Label.h"

// The amount refunded for the order.
class ZOPOrderRefundPriceCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderRefundPriceCell";
    // setOrder puts the order's refund amount in place of %@.
    static constexpr const char* kAmountPattern = "¥ %@";
    static constexpr double kHeight = 40;

    explicit ZOPOrderRefundPriceCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    // The labels are built kHeight tall as well, so the model plays no part.
    static double RQCellHeightWithModel(const std::any& /*model*/) { return kHeight; }

    ui::Label& priceLabel() const { return *priceLabel_; }

  private:
    std::shared_ptr<ui::Label> priceLabel_;
};
