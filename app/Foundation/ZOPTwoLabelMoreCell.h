#pragma once

#include <memory>
#include <string>

#include "app/Foundation/ZOPTwoLabelCell.h"
#include "platform/ui/views/ImageView.h"

// The two-label row with the house arrow; the value ends 8 points left of the arrow.
class ZOPTwoLabelMoreCell : public ZOPTwoLabelCell {
  public:
    static constexpr const char* kClassName = "ZOPTwoLabelMoreCell";
    static double RQCellHeight() { return 44.0; }

    explicit ZOPTwoLabelMoreCell(Style style = Style::Default, std::string reuseIdentifier = {});

    ui::ImageView& accessory() const { return *accessory_; }

  private:
    std::shared_ptr<ui::ImageView> accessory_;
};
