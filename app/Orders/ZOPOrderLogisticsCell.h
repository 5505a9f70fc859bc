#pragma once

#include <any>
#include <memory>
#include <optional>

#include "app/Model/ZOPLogisticsDetail.h"
#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// A logistics row for the order detail's table: the latest step in green over its time, with a disclosure
// arrow. Its data is the step, not an order. The step's text is measured at 11 points for the row's height
// while the label shows it at 14 points on one line.
class ZOPOrderLogisticsCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderLogisticsCell";
    static constexpr const char* kArrowImage = "icon_right_more";
    static constexpr double kArrowRightInset = 7.0;
    static constexpr double kTextInset = 10.0;

    explicit ZOPOrderLogisticsCell(std::string reuseIdentifier = {});

    const std::optional<ZOPLogisticsDetail>& logistics() const { return logistics_; }
    // Shows a step (a ZOPLogisticsDetail); other data is kept only.
    void setData(const std::any& data) override;

    // The row's height for a step: its text's height measured at 11 points, 10 above it and the time's 35.
    static double RQCellHeightWithModel(const std::any& model);

    ui::Label& descL() const { return *descL_; }
    ui::Label& timeL() const { return *timeL_; }
    ui::ImageView& accessory() const { return *accessory_; }

  private:
    // The width the step's text is measured in.
    static double textWidth();

    std::optional<ZOPLogisticsDetail> logistics_;
    std::shared_ptr<ui::Label> descL_;
    std::shared_ptr<ui::Label> timeL_;
    std::shared_ptr<ui::ImageView> accessory_;
};
