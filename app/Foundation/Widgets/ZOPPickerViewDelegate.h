#pragma once

#include <cstdint>

// Hears the choice of the application's time sheets; each sheet sends its own operation and a screen
// implements those of the sheets it opens. Times are seconds since 1970.
class ZOPPickerViewDelegate {
  public:
    virtual ~ZOPPickerViewDelegate() = default;
    // The appointment sheet: the chosen slot.
    virtual void pickerViewDone(double /*date*/) {}
    // The to-home service-time sheet: the chosen time range.
    virtual void pickerViewDoneWithBeginDate(double /*beginDate*/, double /*endDate*/) {}
    // The delivery-slot sheet: the chosen range and the slot's index.
    virtual void pickerViewDoneWithBeginDate(double /*beginDate*/, double /*endDate*/,
                                             std::int64_t /*index*/) {}
};
