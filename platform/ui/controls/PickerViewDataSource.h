#pragma once

#include <cstdint>
#include "platform/core/Watchable.h"

namespace ui {

class PickerView;

// Tells a picker how many wheels it has and how many rows each has.
class PickerViewDataSource : public core::Watchable {
  public:
    ~PickerViewDataSource() override = default;
    virtual std::int64_t numberOfComponentsInPickerView(PickerView& picker) = 0;
    virtual std::int64_t pickerViewNumberOfRowsInComponent(PickerView& picker, std::int64_t component) = 0;
};

}  // namespace ui
