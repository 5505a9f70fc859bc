#pragma once

#include <string>

#include "platform/core/WatchedPointer.h"
#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/text/TextViewDelegate.h"

namespace ui {

// Several lines of editable text that scroll when they outgrow the view. A tap makes it first responder (when
// its delegate allows); each typed change, line breaks included, is first put to the delegate and then
// reported.
class TextView : public ScrollView, public TextInput {
  public:
    TextView();
    explicit TextView(const Rect& frame);
    ~TextView() override;

    const std::string& text() const { return buffer().text(); }
    // Sets the text without asking or telling the delegate.
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    // Space between the view's edges and the text.
    EdgeInsets textContainerInset() const { return textInset_; }
    void setTextContainerInset(const EdgeInsets& inset);
    TextViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TextViewDelegate* delegate);

    bool isEditing() const { return isFirstResponder(); }
    // The area the text is laid out in (content coordinates).
    Rect textRect() const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool insertText(const std::string& text) override;
    bool deleteBackward() override;
    bool returnKey() override;

    // The place in the text nearest to a point of the view (for a click or a drag).
    std::size_t positionAt(Point point) const override;

    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesMoved(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void willMoveToWindow(Window* newWindow) override;
    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  protected:
    bool acceptsTyping() const override;
    bool shouldChangeText(TextRange range, const std::string& replacement) override;
    void textStorageDidChange() override;
    void textDidChangeByEditing() override;
    bool shouldBeginInput() override;
    void focusDidChange() override;
    void editingDidBegin() override;
    void editingDidEnd() override;
    bool returnKeyPressed() override;
    bool isMultiline() const override { return true; }
    std::size_t lineBoundary(std::size_t position, bool forward) const override;
    std::size_t verticalNeighbour(std::size_t position, bool down) const override;

  private:
    static constexpr double kLinePadding = 5.0;
    void updateContentSize();
    Rect caretRect() const;

    Font font_ = Font::system(12);
    Color textColor_ = Color::black();
    bool editable_ = true;
    EdgeInsets textInset_{8, 0, 8, 0};
    core::WatchedPointer<TextViewDelegate> delegate_;
};

}  // namespace ui
