#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Orders/ZOPOrderDetailBaseCell.h"

// The order number and the history of the order's times, one titled line each.
class ZOPOrderDetailCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderDetailCell";
    static constexpr double kLineHeight = 25;

    struct Line {
        std::string title;
        std::string value;
        bool operator==(const Line&) const = default;
    };

    explicit ZOPOrderDetailCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // Setting the order object shown already keeps the lines as they are.
    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    // 12 + 25 for each line.
    static double RQCellHeightWithModel(const std::any& model);
    // The lines of the order's history, in the order shown.
    static std::vector<Line> linesFor(const ZOPOrder& order);

    ui::View& content() const { return *content_; }

  private:
    std::shared_ptr<ui::View> content_;
};
