#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/ObserverToken.h"
#include "platform/ui/text/TextField.h"

// The address search field: a rounded yellow-edged field whose empty, idle state shows the search icon near
// its middle. It reports a change only when the trimmed text really changed, and nothing while a Chinese
// input method is still composing.
class ZOPMapSearchTextField : public ui::TextField {
  public:
    static constexpr const char* kPlaceholder = "请输入地址";
    static constexpr double kBlankWidth = 12.0;

    explicit ZOPMapSearchTextField(const ui::Rect& frame);

    void setTextChangedBlock(std::function<void()> block) { textChangedBlock_ = std::move(block); }
    // The trimmed text last reported; none before the first report.
    const std::optional<std::string>& lastText() const { return lastText_; }

    // Made on first use; neither takes touches.
    const std::shared_ptr<ui::View>& leftSearchView();
    const std::shared_ptr<ui::View>& leftBlankView();

    // The editing-changed handler (also run when a keyboard comes up).
    void onTextChanged();

  private:
    std::function<void()> textChangedBlock_;
    std::optional<std::string> lastText_;
    std::shared_ptr<ui::View> leftSearchView_;
    std::shared_ptr<ui::View> leftBlankView_;
    core::ObserverToken keyboardShow_;
    core::ObserverToken keyboardHide_;
};
