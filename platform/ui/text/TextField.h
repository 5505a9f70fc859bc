#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/WatchedPointer.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextFieldDelegate.h"
#include "platform/ui/text/TextInput.h"

namespace ui {

namespace detail {
class ClearButton;
}

// When a text field shows its clear button or left view.
enum class TextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

// One line of editable text. A tap makes it first responder (when its delegate allows), which brings up the
// keyboard; typed text goes through the delegate and sends editing-changed events; the return key asks the
// delegate. While empty it shows its placeholder. A left view sits before the text and a clear button after
// it, each as its mode says.
class TextField : public Control, public TextInput {
  public:
    TextField();
    explicit TextField(const Rect& frame);
    ~TextField() override;

    // The text, including any marked text an input method is composing.
    const std::string& text() const { return buffer().text(); }
    // Sets the text without asking the delegate or sending events.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    // An attributed placeholder replaces the plain one (and sets it to its characters).
    const std::optional<AttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(const std::optional<AttributedString>& placeholder);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(const std::shared_ptr<View>& view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    TextFieldDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

    bool isEditing() const { return editing_; }
    // Whether the clear button is showing now (for tests and the shot).
    bool isClearButtonShown() const;
    // Presses the clear button: asks the delegate, empties the field and sends editing-changed.
    void clear();

    // Where the text goes: the bounds less the left view and clear button when they show.
    Rect textRect() const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool insertText(const std::string& text) override;
    bool deleteBackward() override;
    bool returnKey() override;

    // The place in the text nearest to a point of the field (for a click or a drag).
    std::size_t positionAt(Point point) const override;

    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void willMoveToWindow(Window* newWindow) override;
    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  protected:
    bool isSecret() const override { return secure_; }
    bool acceptsTyping() const override;
    bool shouldChangeText(TextRange range, const std::string& replacement) override;
    void textStorageDidChange() override;
    void textDidChangeByEditing() override;
    bool shouldBeginInput() override;
    void focusDidChange() override;
    void editingDidBegin() override;
    void editingDidEnd() override;
    bool returnKeyPressed() override;

  private:
    static bool shows(TextFieldViewMode mode, bool editing);
    std::string displayedText() const;
    // How far the text slides left so that the caret stays in view while editing.
    double textShift() const;

    std::string placeholder_;
    std::optional<AttributedString> attributedPlaceholder_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    bool secure_ = false;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<detail::ClearButton> clearButton_;
    core::WatchedPointer<TextFieldDelegate> delegate_;
    bool editing_ = false;
};

}  // namespace ui
