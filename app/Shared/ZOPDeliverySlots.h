#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Foundation/Widgets/ZOPPickerViewDelegate.h"
#include "app/Model/ZOPFBIExpectTime.h"

namespace net {
class HttpTask;
}

// The delivery slots an order form offers for flash-sale and group-buy goods: asked of the server when the
// form opens, and again when the resident wants them before they came; shown in the slot sheet.
class ZOPDeliverySlots : public std::enable_shared_from_this<ZOPDeliverySlots> {
  public:
    const std::vector<ZOPFBIExpectTime>& slots() const { return slots_; }

    // Asks the server for the slots; an answer with a list replaces them, a failure leaves them. The form
    // keeps the request with its other work.
    std::shared_ptr<net::HttpTask> load();
    // The slot sheet for the delivery day of `deliveryTime` with the slot `index` marked, reporting to
    // `delegate`; false, and nothing shown, while there are no slots.
    bool show(std::int64_t deliveryTime, std::int64_t index,
              std::weak_ptr<ZOPPickerViewDelegate> delegate) const;

  private:
    std::vector<ZOPFBIExpectTime> slots_;
};
