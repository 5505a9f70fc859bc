#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPHongBao.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/TextFieldDelegate.h"

class ZOPShopCarPartner;

// The order confirmation's own rows (the address, time and pay-method rows are ZOPOrderFormRows), each a new
// cell without selection style.
class ZOPPlaceOrderRows {
  public:
    static constexpr const char* kMessageTitle = "买家留言：";
    // What the message field is read as: the name its row's title gives it, not its placeholder.
    static constexpr const char* kMessageName = "买家留言";
    static constexpr const char* kMessagePlaceholder = "选填，可填写您的一些其他要求";
    static constexpr const char* kSubtotalTitle = "小计";

    static std::shared_ptr<ui::TableViewCell> deliveryMode(std::int64_t tohome,
                                                           const ZOPShopCarPartner& entry,
                                                           const std::optional<ZOPExpress>& express);
    static std::shared_ptr<ui::TableViewCell> message(const std::string& msg, ui::TextFieldDelegate* delegate,
                                                      std::function<void(const std::string&)> onChange);
    static std::shared_ptr<ui::TableViewCell> subtotal(const ZOPShopCarPartner& entry);
    static std::shared_ptr<ui::TableViewCell> deliveryTip(const ZOPShopCarPartner& entry);
    static std::shared_ptr<ui::TableViewCell> deliveryFee(double fee);
    static std::shared_ptr<ui::TableViewCell> coupon(bool hasHongbao,
                                                     const std::optional<ZOPHongBao>& hongbao,
                                                     double subtotal);
};
