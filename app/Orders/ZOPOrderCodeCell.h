#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Label.h"

// A to-shop order's consumption code beside its short state text.
class ZOPOrderCodeCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderCodeCell";
    static constexpr double kHeight = 44;

    explicit ZOPOrderCodeCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    static double RQCellHeightWithModel(const std::any& /*model*/) { return kHeight; }
    // The code line: the title in grey, the code in orange.
    static ui::AttributedString codeText(const std::string& code);

    ui::Label& leftL() const { return *leftL_; }
    ui::Label& rightL() const { return *rightL_; }

  private:
    std::shared_ptr<ui::Label> leftL_;
    std::shared_ptr<ui::Label> rightL_;
};
