#pragma once

#include "platform/ui/detail/EmbeddedContent.h"
#include "platform/ui/views/ImageView.h"

namespace web {

class WebView;

namespace detail {

// The page's picture inside the web view's scroll view; a tap on it goes to the page. Once tapped (or reached
// by the keyboard) the page is the first responder and takes the keyboard's keys as they come. A screen
// reader finds the page's own objects inside it, as the engine offers them.
class PageView : public ui::ImageView, public ui::detail::EmbedsContent {
  public:
    explicit PageView(WebView& owner);

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool pressKey(const ui::KeyPress& press) override;

    // The page has nothing more to focus that way: the window's keyboard focus goes on from here.
    void letFocusGo(bool forward);

    // The page's objects, as the engine last reported them.
    void setContent(ui::detail::EmbeddedContent content);
    const ui::detail::EmbeddedContent& embeddedContent() const override { return content_; }
    void actOnEmbedded(std::uint32_t id, const std::string& action) override;
    void pressEmbedded(std::uint32_t id) override;

    void touchesBegan(const ui::TouchList& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchList& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchList& touches, const ui::Event& event) override;

  private:
    WebView& owner_;
    bool touchDown_ = false;
    ui::detail::EmbeddedContent content_;
};

}  // namespace detail
}  // namespace web
