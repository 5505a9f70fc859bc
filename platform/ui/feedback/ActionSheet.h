#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/detail/ButtonChoices.h"
#include "platform/ui/views/View.h"

namespace ui {

class ActionSheet;
class SheetButton;

// Told which button closed an action sheet; optional.
class ActionSheetDelegate {
  public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet&, std::int64_t /*index*/) {}
};

// Choices that rise from the bottom of the window: an optional title, a destructive button (index 0 when
// given, in red), the other buttons in order, and the cancel button last, set apart. Pressing a button runs
// its block once, tells the delegate and closes the sheet; a tap on the dimmed area counts as cancel.
class ActionSheet : public View {
  public:
    using Block = std::function<void()>;

    ActionSheet(std::string title, std::string cancelButtonTitle, std::string destructiveButtonTitle = {},
                std::vector<std::string> otherButtonTitles = {});

    const std::string& title() const { return title_; }
    // A title of several lines ("\n") shows them all; it may change while the sheet shows.
    void setTitle(std::string title);
    std::int64_t addButton(std::string title, Block block = {});
    void setButtonBlock(std::int64_t index, Block block);
    std::int64_t numberOfButtons() const { return buttons_.count(); }
    std::int64_t cancelButtonIndex() const { return cancelIndex_; }
    std::int64_t destructiveButtonIndex() const { return destructiveIndex_; }
    std::string buttonTitleAtIndex(std::int64_t index) const;

    ActionSheetDelegate* delegate() const { return delegate_; }
    void setDelegate(ActionSheetDelegate* delegate) { delegate_ = delegate; }

    // Shows the sheet over the window of `view` (the key window when none).
    void showInView(const View* view);
    bool isVisible() const { return buttons_.isShowing(); }
    bool pressButtonAtIndex(std::int64_t index);
    bool pressButton(const std::string& title);

    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();

    void layoutSubviews() override;
    void touchesEnded(const TouchList& touches, const Event& event) override;

  private:
    void build();
    void addTitleLabel();

    std::string title_;
    std::string cancelTitle_;
    detail::ButtonChoices buttons_;
    std::int64_t cancelIndex_ = -1;
    std::int64_t destructiveIndex_ = -1;
    ActionSheetDelegate* delegate_ = nullptr;
    std::shared_ptr<View> panel_;
    std::shared_ptr<View> cancelPanel_;
    std::vector<std::shared_ptr<SheetButton>> buttonViews_;
};

}  // namespace ui
