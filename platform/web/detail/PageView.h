#pragma once

#include "platform/ui/views/ImageView.h"

namespace web {

class WebView;

namespace detail {

// The page's picture inside the web view's scroll view; a tap on it goes to the page. Once tapped (or reached
// by the keyboard) the page is the first responder and takes the keyboard's keys as they come.
class PageView : public ui::ImageView {
  public:
    explicit PageView(WebView& owner);

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool pressKey(const ui::KeyPress& press) override;

    void touchesBegan(const ui::TouchList& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchList& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchList& touches, const ui::Event& event) override;

  private:
    WebView& owner_;
    bool touchDown_ = false;
};

}  // namespace detail
}  // namespace web
