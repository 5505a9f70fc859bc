/*
 * Keeps the last slot list received from the server and opens the picker sheet with it. A form
 * calls load first; show refuses until a list with entries has arrived.
 */
#include "app/Shared/ZOPDeliverySlots.h"

#include <optional>
#include <utility>

#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Shared/ZOPSelectDateView.h"
#include "platform/core/Guard.h"

std::shared_ptr<net::HttpTask> ZOPDeliverySlots::load() {
    return ZOPNetAPIManager::sharedManager().v140Expect_timesWithBlock(
        core::guard(weak_from_this(), [this](const std::optional<std::vector<ZOPFBIExpectTime>>& slots,
                                             const ZOPNetAPIManager::Error& error) {
            // An empty list also replaces the old one, after which show returns false.
            if (!error && slots) slots_ = *slots;
        }));
}

bool ZOPDeliverySlots::show(std::int64_t deliveryTime, std::int64_t index,
                            std::weak_ptr<ZOPPickerViewDelegate> delegate) const {
    if (slots_.empty()) return false;
    auto sheet = std::make_shared<ZOPSelectDateView>();
    sheet->setExpectTime(slots_);
    sheet->setDelivery_time(deliveryTime);
    sheet->setIndex(index);
    sheet->setDelegete(std::move(delegate));
    sheet->show();
    return true;
}
