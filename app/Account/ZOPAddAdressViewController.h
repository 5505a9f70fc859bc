#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"

// The house-number editor "详细户号": the part of the community (only where it has parts, from a picker),
// building, unit and room. "保存" checks the entries, hands the composed text ("A苑12栋2单元1201室") and its
// pieces to the opener's block and leaves.
class ZOPAddAdressViewController : public ZOPBaseViewController,
                                   public ui::TextFieldDelegate,
                                   public ui::PickerViewDataSource,
                                   public ui::PickerViewDelegate {
  public:
    using Result = std::function<void(const std::string& text, const std::string& part,
                                      const std::string& building, std::int64_t unit, std::int64_t room)>;

    // The pieces of a house number as the forms keep them.
    struct HouseNumber {
        std::string part;
        std::string building;
        std::int64_t unit = 0;
        std::int64_t room = 0;
    };
    using Picked = std::function<void(const std::string& text, const HouseNumber& houseNumber)>;

    static constexpr double kFieldRowHeight = 50.0;
    static constexpr double kPickerHeight = 216.0;
    static constexpr double kPickerBarHeight = 45.0;
    static constexpr double kSlideDuration = 0.5;

    // Pushes an editor for the community on the screen's navigation stack, prefilled with `current`; `picked`
    // receives the composed text and the pieces.
    static void pushFor(ui::ViewController& from, std::int64_t communityId, const HouseNumber& current,
                        Picked picked);

    void setCommunityId(std::int64_t communityId) { communityId_ = communityId; }
    std::int64_t communityId() const { return communityId_; }
    void setPart(std::string part) { part_ = std::move(part); }
    void setBuilding(std::string building) { building_ = std::move(building); }
    void setUnit(std::int64_t unit) { unit_ = unit; }
    void setRoom(std::int64_t room) { room_ = room; }
    void setResult(Result result) { result_ = std::move(result); }

    const nlohmann::json& dataSourceArray() const { return dataSourceArray_; }
    bool withParts() const;
    std::int64_t indexRow() const { return indexRow_; }
    ui::Button& selectPartBt() const { return *selectPartBt_; }
    ui::Label& partLabel() const { return *partLabel_; }
    ui::TextField& buildingTF() const { return *buildingTF_; }
    ui::TextField& unitTF() const { return *unitTF_; }
    ui::TextField& roomTF() const { return *roomTF_; }
    // The picker overlay while it is shown, else null.
    ui::View* selectBackView() const { return selectBackView_.get(); }
    ui::PickerView* pickerView() const { return pickerView_.get(); }

    void viewDidLoad() override;

    void loadData();
    void selectGardens();
    void selectPicker();
    void cancelPickerView();
    void tapAction();
    void saveAction();

    bool textFieldShouldReturn(ui::TextField& field) override;
    std::int64_t numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
    std::int64_t pickerViewNumberOfRowsInComponent(ui::PickerView&, std::int64_t) override;
    std::optional<double> pickerViewWidthForComponent(ui::PickerView&, std::int64_t) override;
    std::optional<double> pickerViewRowHeightForComponent(ui::PickerView&, std::int64_t) override {
        return 40.0;
    }
    std::optional<std::string> pickerViewTitleForRow(ui::PickerView&, std::int64_t row,
                                                     std::int64_t) override;
    // Return on the part's wheel takes the part it rests on, as "确定" does.
    bool pickerViewShouldReturn(ui::PickerView&) override;

  private:
    void createView();
    std::shared_ptr<ui::TextField> createTextField(double top, const std::string& unitWord,
                                                   const std::string& placeholder, ui::KeyboardType keyboard,
                                                   bool line);
    void createPickerView();
    void showPicker();
    // Slides the overlay down, then runs `after` and removes it.
    void hidePicker(std::function<void()> after);
    std::string partAt(std::int64_t row) const;
    // The row of the part named `part` among the parts; none for an empty name or one they do not hold.
    std::optional<std::int64_t> rowOf(const std::string& part) const;
    void textChange(ui::TextField& field);

    std::int64_t communityId_ = 0;
    std::string part_;
    std::string building_;
    std::int64_t unit_ = 0;
    std::int64_t room_ = 0;
    Result result_;

    nlohmann::json dataSourceArray_ = nlohmann::json::array();
    std::int64_t indexRow_ = 0;
    std::shared_ptr<ui::Button> selectPartBt_;
    std::shared_ptr<ui::Label> partLabel_;
    std::shared_ptr<ui::View> bgView_;
    std::shared_ptr<ui::TextField> buildingTF_;
    std::shared_ptr<ui::TextField> unitTF_;
    std::shared_ptr<ui::TextField> roomTF_;
    std::shared_ptr<ui::View> selectBackView_;
    std::shared_ptr<ui::PickerView> pickerView_;
};
