#pragma once

#include <functional>
#include <memory>

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

// The strip over the top of the home page that announces delivered orders waiting for the resident's
// confirmation: a tap on it or on "查看订单" runs the check block, the cross runs the close block. It is a
// notice to a screen reader, which says it as it appears; the keyboard reads its sentence, then its buttons.
class ZOPHomeCommitSendView : public ui::View {
  public:
    static constexpr const char* kText = "您的订单已顺利送达，请确认收货。";
    static constexpr const char* kCheckTitle = "查看订单";
    static constexpr const char* kCheckImage = "home_checkOrder";
    static constexpr const char* kCloseImage = "home_close";
    static constexpr double kHeight = 44;

    ZOPHomeCommitSendView(std::function<void()> check, std::function<void()> close);

    ui::Label& textLabel() const { return *textLabel_; }
    ui::Button& checkButton() const { return *checkButton_; }
    ui::Button& closeButton() const { return *closeButton_; }

  private:
    std::function<void()> check_;
    std::function<void()> close_;
    std::shared_ptr<ui::Label> textLabel_;
    std::shared_ptr<ui::Button> checkButton_;
    std::shared_ptr<ui::Button> closeButton_;
};
