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
#include "platform/ui/drawing/Color.h"
#include "platform/ui/views/View.h"

// A bottom sheet for picking one entry of a short list of texts: a shaded area and a white panel with "取消",
// "确定" and one wheel. The owner hands over the entries and a block that learns the chosen index; the sheet
// then lives in its parent (the key window unless told otherwise) until it slides away. The panel's figures,
// its slide and the shade are the sheet's look. Make a new sheet for every showing: it starts at the first
// entry. A screen reader reads it as a dialog, by the accessibility label its owner gives it (what is
// chosen).
class ZOPItemPickerView : public ui::View, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
  public:
    using Block = std::function<void(std::int64_t index)>;

    static constexpr double kPanelHeight = 260.0;
    static constexpr double kButtonStripHeight = 45.0;
    static constexpr double kButtonHeight = 25.0;
    static constexpr double kRowHeight = 40.0;
    static constexpr double kSlideDuration = 0.2;
    static constexpr double kDimAlpha = 0.5;

    struct Look {
        // The white panel: the button strip over the wheel.
        double panelHeight;
        double buttonHeight;
        double slideDuration;
        // The area above the panel while the sheet is up, its colour and its opacity; its tap closes the
        // sheet.
        ui::Color shadeColor;
        double shadeAlpha;
        // How far below its place the panel waits, as a share of the sheet's height; none: its own height.
        std::optional<double> dropShare;
    };
    // The shared look: a dimmed screen over a panel that rises its own height.
    static Look standardLook();

    // Covers the main screen with the shared look; nothing is shown yet.
    ZOPItemPickerView();
    // A sheet of `size` (its parent's) with `look`.
    ZOPItemPickerView(const Look& look, ui::Size size);
    ~ZOPItemPickerView() override;

    // Puts the sheet on the key window and slides the panel up. A missing block is allowed: "确定" then only
    // closes the sheet.
    void showWithPickType(std::vector<std::string> types, Block complete);
    // The same on `parent`, which the sheet was made as large as.
    void showIn(ui::View& parent, std::vector<std::string> types, Block complete);
    // Slides the panel down and removes the sheet; the block is not called.
    void cancelPickerView();
    // The escape gesture (Escape on the desktop) closes it as "取消" does.
    bool accessibilityPerformEscape() override;
    // Reports the row the wheel rests on to the block, then closes like cancelPickerView.
    void selectPicker();
    // The shaded area's tap: closes like cancelPickerView.
    void tapAction();

    const Look& look() const { return look_; }
    const std::vector<std::string>& types() const { return types_; }
    const Block& block() const { return block_; }
    void setBlock(Block block) { block_ = std::move(block); }
    // The row the wheel rests on.
    std::int64_t selectIndex() const { return pickerView_->selectedRowInComponent(0); }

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
    // Return on the wheel takes the row it rests on, as "确定" does.
    bool pickerViewShouldReturn(ui::PickerView& picker) override;

  private:
    void createUI();
    std::shared_ptr<ui::Button> makeButton(const std::string& title);
    // The panel in its place (shown) or below it (hidden), with the shade to match.
    void place(bool shown);

    Look look_;
    std::vector<std::string> types_;
    Block block_;
    std::shared_ptr<ui::View> backView_;
    std::shared_ptr<ui::View> containterView_;
    std::shared_ptr<ui::View> buttonView_;
    std::shared_ptr<ui::Button> cancleBtn_;
    std::shared_ptr<ui::Button> selectButton_;
    std::shared_ptr<ui::PickerView> pickerView_;
};
