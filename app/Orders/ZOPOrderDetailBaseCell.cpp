#include "app/Orders/ZOPOrderDetailBaseCell.h"

#include "app/Model/ZOPOrder.h"

void ZOPOrderDetailBaseCell::setData(const std::any& data) {
    ZOPBaseTableViewCell::setData(data);
    if (const auto* shared = std::any_cast<std::shared_ptr<ZOPOrder>>(&data)) {
        setOrder(*shared);
    } else if (const auto* order = std::any_cast<ZOPOrder>(&data)) {
        setOrder(std::make_shared<ZOPOrder>(*order));
    }
}
