#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include "platform/core/Watchable.h"

namespace ui {

class PickerView;
class View;

// Describes a picker's rows and hears of the resident's choices. Every operation is optional: an empty answer
// means "not implemented" and the picker uses its own default (an equal share of the width, 32-point rows, no
// title).
class PickerViewDelegate : public core::Watchable {
  public:
    ~PickerViewDelegate() override = default;
    virtual std::optional<double> pickerViewWidthForComponent(PickerView&, std::int64_t /*component*/) {
        return std::nullopt;
    }
    virtual std::optional<double> pickerViewRowHeightForComponent(PickerView&, std::int64_t /*component*/) {
        return std::nullopt;
    }
    virtual std::optional<std::string> pickerViewTitleForRow(PickerView&, std::int64_t /*row*/,
                                                             std::int64_t /*component*/) {
        return std::nullopt;
    }
    // A view to show for the row instead of a title; `reusing` is the view shown there before, if any.
    virtual std::shared_ptr<View> pickerViewViewForRow(PickerView&, std::int64_t /*row*/,
                                                       std::int64_t /*component*/,
                                                       const std::shared_ptr<View>& /*reusing*/) {
        return nullptr;
    }
    // Told when a wheel comes to rest on another row by the resident's hand (not after selectRow).
    virtual void pickerViewDidSelectRow(PickerView&, std::int64_t /*row*/, std::int64_t /*component*/) {}
    // Return on one of its wheels (the desktop's key, where the focus is on the wheel): the delegate takes
    // the rows the wheels rest on as its done button does and answers true; false leaves the key unanswered.
    virtual bool pickerViewShouldReturn(PickerView&) { return false; }
};

}  // namespace ui
