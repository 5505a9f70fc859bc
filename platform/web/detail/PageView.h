#pragma once

#include "platform/ui/detail/EmbeddedContent.h"
#include "platform/ui/views/ImageView.h"

namespace web {

class WebView;

namespace detail {

// The page's picture inside the web view's scroll view; a tap on it goes to the page. Once tapped (or reached
// by the keyboard) the page is the first responder and takes the keyboard's keys as they come. A screen
// reader finds the page's own objects inside it, as the engine offers them; while one listens, the page's
// document keeps a caret, as a desktop browser's does: Up and Down move it a line (a block of the page) and
// bring that line into view, unless an input of the page has the focus.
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
    std::size_t embeddedCaretLine() const override { return caretLine_; }

    void touchesBegan(const ui::TouchList& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchList& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchList& touches, const ui::Event& event) override;

  private:
    // Moves the caret for Up or Down; false for any other key, and where the caret does not move by line.
    bool moveCaret(const ui::KeyPress& press);
    // Whether an input of the page has the engine's focus (and so the arrows).
    bool inputHasFocus() const;
    // The engine's focus goes to the document, from whatever inside it has it.
    void focusDocument();
    // Scrolls the page until the object at `index` shows.
    void showObject(std::size_t index);

    WebView& owner_;
    bool touchDown_ = false;
    ui::detail::EmbeddedContent content_;
    std::size_t caretLine_ = 0;
    // How far the page was scrolled to show the caret since the engine's last report, whose rectangles are
    // from before.
    double scrolledSinceReport_ = 0.0;
};

}  // namespace detail
}  // namespace web
