#pragma once

#include <memory>

#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/PlaceholderTextView.h"
#include "platform/ui/text/TextViewDelegate.h"

// The feedback form "意见反馈": a text of at most 140 characters sent with "完成"; the form leaves after the
// server took it.
class ZOPFeedbackViewController : public ZOPBaseViewController, public ui::TextViewDelegate {
  public:
    ZOPFeedbackViewController();

    ui::PlaceholderTextView& textView() const { return *textView_; }
    ui::Button& finishBtn() const { return *finishBtn_; }

    void viewDidLoad() override;
    // Sends the text ("完成").
    void feedback();

    void textViewDidChange(ui::TextView& view) override;

  private:
    std::shared_ptr<ui::PlaceholderTextView> textView_;
    std::shared_ptr<ui::Button> finishBtn_;
};
