#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/text/Label.h"

// When the order comes: the expected visit or delivery time, or a to-shop order's expiry date.
class ZOPOrderDeliverTimeCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderDeliverTimeCell";
    static constexpr const char* kExpiryTitle = "到期时间";
    static constexpr const char* kVisitTitle = "上门时间";
    static constexpr const char* kCourierPattern = "预计%@送达";
    static constexpr const char* kDayPattern = "预计%@%@";
    static constexpr const char* kWindowPattern = "预计%@~%@";
    static constexpr const char* kRangePattern = "%@~%@";
    static constexpr double kHeight = 44;

    explicit ZOPOrderDeliverTimeCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    static double RQCellHeightWithModel(const std::any& /*model*/) { return kHeight; }
    // The row's title and time text for the order (the first rule that matches).
    static std::pair<std::string, std::string> textsFor(const ZOPOrder& order);

    ui::Label& leftL() const { return *leftL_; }
    ui::Label& rightL() const { return *rightL_; }

  private:
    std::shared_ptr<ui::Label> leftL_;
    std::shared_ptr<ui::Label> rightL_;
};
