#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"
#include "platform/ui/views/View.h"

// The reason picker of the refund and complaint forms: a clear overlay as large as the form's view, with one
// wheel of reasons at its bottom, a white bar above it ("取消" and "确定") and a clear area above the bar
// whose tap closes it. It rises from the middle of the view until its bottom meets the view's bottom; closing
// sinks it back to the middle and takes it away. A new sheet starts at the first reason.
class ZOPReasonSheet : public ui::View, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
  public:
    // The chosen position in the reasons.
    using Confirm = std::function<void(std::int64_t row)>;

    static constexpr double kPickerHeight = 216.0;
    static constexpr double kBarHeight = 45.0;
    static constexpr double kRowHeight = 40.0;
    static constexpr double kSlideDuration = 0.5;
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kConfirmTitle = "确定";

    // `size`: the form's view; the sheet waits with its top at half that height.
    ZOPReasonSheet(ui::Size size, std::vector<std::string> reasons, Confirm confirm);
    ~ZOPReasonSheet() override;

    // Adds the sheet to `parent` and slides it up.
    void showIn(ui::View& parent);
    // "取消" and the clear area: slides down, then leaves its parent.
    void close();
    // "确定": reports the selected row, then closes.
    void selectPicker();

    ui::PickerView& pickerView() const { return *pickerView_; }
    ui::View& barView() const { return *barView_; }
    ui::Button& cancelButton() const { return *cancelButton_; }
    ui::Button& confirmButton() const { return *confirmButton_; }
    ui::View& coverView() const { return *coverView_; }

    std::int64_t numberOfComponentsInPickerView(ui::PickerView& picker) override;
    std::int64_t pickerViewNumberOfRowsInComponent(ui::PickerView& picker, std::int64_t component) override;
    std::optional<double> pickerViewWidthForComponent(ui::PickerView& picker,
                                                      std::int64_t component) override;
    std::optional<double> pickerViewRowHeightForComponent(ui::PickerView& picker,
                                                          std::int64_t component) override;
    std::optional<std::string> pickerViewTitleForRow(ui::PickerView& picker, std::int64_t row,
                                                     std::int64_t component) override;

  private:
    std::shared_ptr<ui::Button> barButton(const std::string& title, double x);

    std::vector<std::string> reasons_;
    Confirm confirm_;
    double restTop_ = 0;
    std::shared_ptr<ui::PickerView> pickerView_;
    std::shared_ptr<ui::View> barView_;
    std::shared_ptr<ui::Button> cancelButton_;
    std::shared_ptr<ui::Button> confirmButton_;
    std::shared_ptr<ui::View> coverView_;
};
