#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/detail/ButtonChoices.h"
#include "platform/ui/views/View.h"

namespace ui {

class AlertView;
class Label;
class SheetButton;

// Told which button closed an alert; every operation is optional.
class AlertViewDelegate {
  public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView&, std::int64_t /*index*/) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView&, std::int64_t /*index*/) {}
};

// A question in a box over everything, with a title, a message and buttons. The cancel button (when given)
// has index 0, the others follow in order. Pressing a button runs its block once, tells the delegate and
// closes the alert; an alert that is closed ignores further presses.
class AlertView : public View {
  public:
    using Block = std::function<void()>;
    static constexpr double kBoxWidth = 270.0;

    AlertView(std::string title, std::string message, std::string cancelButtonTitle = {},
              std::vector<std::string> otherButtonTitles = {});
    ~AlertView() override;

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    // Adds a button; returns its index.
    std::int64_t addButton(std::string title, Block block = {});
    // Runs when the button at `index` is pressed (before the delegate hears of it).
    void setButtonBlock(std::int64_t index, Block block);
    std::int64_t numberOfButtons() const { return buttons_.count(); }
    std::int64_t cancelButtonIndex() const { return cancelIndex_; }
    // The button that throws something away (the resident's typing, goods, an order); -1 when none does.
    void setDestructiveButtonIndex(std::int64_t index) { destructiveIndex_ = index; }
    std::int64_t destructiveButtonIndex() const { return destructiveIndex_; }
    // The answer a keyboard's Return gives: the first button that is neither the cancel button nor the
    // destructive one, else the cancel button; -1 when neither is there (a lone destructive button waits for
    // a press of its own).
    std::int64_t defaultButtonIndex() const;
    std::string buttonTitleAtIndex(std::int64_t index) const;

    AlertViewDelegate* delegate() const { return delegate_; }
    void setDelegate(AlertViewDelegate* delegate) { delegate_ = delegate; }

    // Shows the alert over the key window (above any other content); it keeps itself alive while shown.
    void show();
    bool isVisible() const { return buttons_.isShowing(); }
    // Presses the button at `index`, as a tap on it does; false when the alert is not showing or has no such
    // button.
    bool pressButtonAtIndex(std::int64_t index);
    bool pressButton(const std::string& title);
    // Closes the alert as if the button had been pressed, without running its block.
    void dismissWithClickedButtonIndex(std::int64_t index, bool animated);

    // The alerts on screen now, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

    void layoutSubviews() override;

  private:
    void build();
    void close(std::int64_t index);

    std::string title_;
    std::string message_;
    detail::ButtonChoices buttons_;
    std::int64_t cancelIndex_ = -1;
    std::int64_t destructiveIndex_ = -1;
    AlertViewDelegate* delegate_ = nullptr;
    std::shared_ptr<View> box_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<SheetButton>> buttonViews_;
};

}  // namespace ui
