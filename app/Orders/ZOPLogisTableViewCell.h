#pragma once

#include <any>
#include <memory>
#include <optional>

#include "app/Model/ZOPLogisticsDetail.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"

// One step on the logistics screen's timeline: the step's text over its time, a dot on the left with the
// timeline's line above and below it. Until filled it shows an empty text and the time placeholder.
class ZOPLogisTableViewCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPLogisTableViewCell";
    // Left edge and top of the text, the dot's place and size.
    static constexpr double kTextX = 50.0;
    static constexpr double kTextTop = 12.0;
    static constexpr double kDotX = 24.0;
    static constexpr double kDotSide = 12.0;

    explicit ZOPLogisTableViewCell(std::string reuseIdentifier = {});

    const std::optional<ZOPLogisticsDetail>& logistics() const { return logistics_; }
    void setLogistics(const ZOPLogisticsDetail& logistics);

    // The row's height for a step: its text's height, 12 above it and the time's 35 below.
    static double RQCellHeightWithModel(const std::any& model);

    ui::Label& descL() const { return *descL_; }
    ui::Label& timeL() const { return *timeL_; }
    ui::View& markI() const { return *markI_; }
    ui::View& topLine() const { return *topLine_; }
    ui::View& bottomLine() const { return *bottomLine_; }

  private:
    std::optional<ZOPLogisticsDetail> logistics_;
    std::shared_ptr<ui::Label> descL_;
    std::shared_ptr<ui::Label> timeL_;
    std::shared_ptr<ui::View> markI_;
    std::shared_ptr<ui::View> topLine_;
    std::shared_ptr<ui::View> bottomLine_;
};
