#pragma once

#include <memory>
#include <string>

#include "app/Orders/ZOPOrderCell.h"
#include "platform/ui/views/ImageView.h"

// An order delivered or served at the door (every flash-sale order among them): a coloured stripe on top, the
// courier mark in the corner when a courier carries it, and the buttons its state offers.
class ZOPToHomeOrderCell : public ZOPOrderCell {
  public:
    static constexpr const char* kClassName = "ZOPToHomeOrderCell";
    static constexpr double kStripeHeight = 3;
    static constexpr double kLinesTop = kStripeHeight + 5;

    explicit ZOPToHomeOrderCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // Whether the order's row shows its button row.
    static bool showsButtons(const ZOPOrder& order);
    // Whether the corner shows the courier mark.
    static bool showsCourierMark(const ZOPOrder& order);
    // The item lines, the state row, the button row when shown and the gap.
    static double RQCellHeightWithModel(const ZOPOrder& order);

    void setOrder(std::shared_ptr<ZOPOrder> order) override;

    ui::ImageView& boderImage() const { return *boderImage_; }
    ui::ImageView& markImage() const { return *markImage_; }

  private:
    std::shared_ptr<ui::ImageView> boderImage_;
    std::shared_ptr<ui::ImageView> markImage_;
};
