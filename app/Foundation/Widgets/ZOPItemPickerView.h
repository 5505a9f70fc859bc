#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"
#include "platform/ui/views/View.h"

// A bottom sheet for picking one entry of a short list of texts: a dimmed screen and a white panel with
// "取消", "确定" and one wheel. The owner hands over the entries and a block that learns the chosen index;
// the sheet then lives in the key window until it slides away. Make a new sheet for every showing.
class ZOPItemPickerView : public ui::View, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
  public:
    using Block = std::function<void(std::int64_t index)>;

    static constexpr double kPanelHeight = 260.0;
    static constexpr double kButtonStripHeight = 45.0;
    static constexpr double kRowHeight = 40.0;
    static constexpr double kSlideDuration = 0.2;
    static constexpr double kDimAlpha = 0.5;

    // Covers the main screen; nothing is shown yet.
    ZOPItemPickerView();
    ~ZOPItemPickerView() override;

    // Puts the sheet on the key window and slides the panel up. A missing block is allowed: "确定" then only
    // closes the sheet.
    void showWithPickType(std::vector<std::string> types, Block complete);
    // Slides the panel down and removes the sheet; the block is not called.
    void cancelPickerView();
    // Reports the selected index to the block, then closes like cancelPickerView.
    void selectPicker();
    // The dimmed area's tap: closes like cancelPickerView.
    void tapAction();

    const std::vector<std::string>& types() const { return types_; }
    void setTypes(std::vector<std::string> types) { types_ = std::move(types); }
    const Block& block() const { return block_; }
    void setBlock(Block block) { block_ = std::move(block); }
    std::int64_t selectIndex() const { return selectIndex_; }
    void setSelectIndex(std::int64_t index) { selectIndex_ = index; }

    ui::View& backView() const { return *backView_; }
    ui::View& containterView() const { return *containterView_; }
    ui::View& buttonView() const { return *buttonView_; }
    ui::Button& cancleBtn() const { return *cancleBtn_; }
    ui::Button& selectButton() const { return *selectButton_; }
    ui::PickerView& pickerView() const { return *pickerView_; }

    // The wheel.
    std::int64_t numberOfComponentsInPickerView(ui::PickerView& picker) override;
    std::int64_t pickerViewNumberOfRowsInComponent(ui::PickerView& picker, std::int64_t component) override;
    std::optional<double> pickerViewWidthForComponent(ui::PickerView& picker,
                                                      std::int64_t component) override;
    std::optional<double> pickerViewRowHeightForComponent(ui::PickerView& picker,
                                                          std::int64_t component) override;
    std::optional<std::string> pickerViewTitleForRow(ui::PickerView& picker, std::int64_t row,
                                                     std::int64_t component) override;
    void pickerViewDidSelectRow(ui::PickerView& picker, std::int64_t row, std::int64_t component) override;

  private:
    void createUI();
    std::shared_ptr<ui::Button> makeButton(const std::string& title);

    std::vector<std::string> types_;
    Block block_;
    std::int64_t selectIndex_ = 0;
    std::shared_ptr<ui::View> backView_;
    std::shared_ptr<ui::View> containterView_;
    std::shared_ptr<ui::View> buttonView_;
    std::shared_ptr<ui::Button> cancleBtn_;
    std::shared_ptr<ui::Button> selectButton_;
    std::shared_ptr<ui::PickerView> pickerView_;
};
