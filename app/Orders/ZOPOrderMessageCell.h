#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/text/Label.h"

// The buyer's message under its title, as tall as the message's text.
class ZOPOrderMessageCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderMessageCell";
    static constexpr const char* kTitle = "买家留言:";

    explicit ZOPOrderMessageCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    // The message's text height, 32 above it and 10 below.
    static double RQCellHeightWithModel(const std::any& model);
    // The message's height in the row's font and width; 0 when empty.
    static double messageHeight(const std::string& message);

    ui::Label& topLabel() const { return *topLabel_; }
    ui::Label& messageDetailLabel() const { return *messageDetailLabel_; }

  private:
    std::shared_ptr<ui::Label> topLabel_;
    std::shared_ptr<ui::Label> messageDetailLabel_;
};
