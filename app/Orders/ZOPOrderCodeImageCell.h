#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/views/ImageView.h"

// A to-shop order's consumption code as a Code 128 bar code across the screen, made on the device. A code
// that cannot be encoded (empty, characters outside ISO Latin-1) shows a blank row. The screen opens the
// large bar code on a tap.
class ZOPOrderCodeImageCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderCodeImageCell";
    static constexpr double kHeight = 112;

    explicit ZOPOrderCodeImageCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    static double RQCellHeightWithModel(const std::any& /*model*/) { return kHeight; }

    ui::ImageView& codeImageL() const { return *codeImageL_; }

  private:
    std::shared_ptr<ui::ImageView> codeImageL_;
};
