/*
 * Takes an order in two forms: a shared pointer is passed on, so the row shares that object, while
 * a plain order is copied into a new one.
 */
#include "app/Orders/ZOPOrderDetailBaseCell.h"

#include "app/Model/ZOPOrder.h"

void ZOPOrderDetailBaseCell::setData(const std::any& data) {
    ZOPBaseTableViewCell::setData(data);
    if (const auto* shared = std::any_cast<std::shared_ptr<ZOPOrder>>(&data)) {
        // A null pointer leaves the previously set order in place.
        if (*shared) setOrder(*shared);
    } else if (const auto* order = std::any_cast<ZOPOrder>(&data)) {
        setOrder(std::make_shared<ZOPOrder>(*order));
    }
}

const ZOPOrder* ZOPOrderDetailBaseCell::orderIn(const std::any& data) {
    if (const auto* shared = std::any_cast<std::shared_ptr<ZOPOrder>>(&data)) return shared->get();
    return std::any_cast<ZOPOrder>(&data);
}
