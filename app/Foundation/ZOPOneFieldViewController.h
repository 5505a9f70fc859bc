#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"
#include "platform/ui/text/TextInputTraits.h"

// A small screen that edits one line of text: one full-width field below the navigation bar, "完成" at the
// right of the bar (the return key does the same) and a block that receives the accepted text. An empty field
// is refused silently, a text over the length limit with a toast; otherwise the screen hands the text back
// and closes.
class ZOPOneFieldViewController : public ZOPBaseViewController, public ui::TextFieldDelegate {
  public:
    using ResultBlock = std::function<void(const std::string& text)>;

    // The toast for a text over the limit; "%zd" stands for the limit.
    static constexpr const char* kTooLongFormat = "名字不能超过%zd个字";
    static constexpr double kFieldTop = 15.0;
    static constexpr double kFieldHeight = 44.0;
    static constexpr double kFieldInset = 20.0;
    static constexpr double kFieldFontSize = 15.0;

    ZOPOneFieldViewController() = default;
    ~ZOPOneFieldViewController() override;

    const std::string& text() const { return text_; }
    // Also the field's text.
    void setText(std::string text);
    const std::string& placehoder() const { return placehoder_; }
    // Also the field's placeholder.
    void setPlacehoder(std::string placeholder);
    ui::KeyboardType keyboardType() const { return keyboardType_; }
    // Taken by the field when the view loads.
    void setKeyboardType(ui::KeyboardType type) { keyboardType_ = type; }
    // The most characters (UTF-16 units) accepted; 0 for no limit.
    std::int64_t maxLength() const { return maxLength_; }
    void setMaxLength(std::int64_t maxLength) { maxLength_ = maxLength; }
    const ResultBlock& result() const { return result_; }
    void setResult(ResultBlock result) { result_ = std::move(result); }
    // The field, made when the view loads (none before).
    const std::shared_ptr<ui::TextField>& field() const { return field_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    bool textFieldShouldReturn(ui::TextField& field) override;

    // What "完成" and the return key do.
    void finish();
    // The toast for a text longer than `maxLength`.
    static std::string tooLongText(std::int64_t maxLength);

  private:
    void showPlaceholder();

    std::string text_;
    std::string placehoder_;
    ui::KeyboardType keyboardType_ = ui::KeyboardType::Default;
    std::int64_t maxLength_ = 0;
    ResultBlock result_;
    std::shared_ptr<ui::TextField> field_;
};
