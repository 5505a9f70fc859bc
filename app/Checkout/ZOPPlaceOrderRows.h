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

// The order confirmation's rows other than the item lines, each a new cell without selection style.
class ZOPPlaceOrderRows {
  public:
    static constexpr const char* kCourierTag = "管家配送";
    static constexpr const char* kNewAddress = "新增收货地址";
    static constexpr const char* kCourierBanner = "快递服务覆盖该地址，您的商品将通过快递配送。";
    static constexpr const char* kTimeTitle = "选择上门时间";
    static constexpr const char* kMessageTitle = "买家留言：";
    static constexpr const char* kMessagePlaceholder = "选填，可填写您的一些其他要求";
    static constexpr const char* kSubtotalTitle = "小计";
    static constexpr const char* kMakeupTitle = "去凑单";
    static constexpr const char* kFeeTitle = "配送费用";
    static constexpr const char* kCouponTitle = "红包抵扣";
    static constexpr double kAddressRowWithoutAddress = 58.0;
    static constexpr double kCourierBannerHeight = 34.0;

    // The address text's height: two lines at most in the row's width, plus the name line.
    static double addressTextHeight(const ZOPExpress& express);
    // The address row: 58 without an address, else the text's height plus the courier banner where it shows.
    static double addressRowHeight(const std::optional<ZOPExpress>& express, const ZOPShopCarPartner& entry);

    static std::shared_ptr<ui::TableViewCell> deliveryMode(std::int64_t tohome,
                                                           const ZOPShopCarPartner& entry,
                                                           const std::optional<ZOPExpress>& express);
    static std::shared_ptr<ui::TableViewCell> address(const std::optional<ZOPExpress>& express,
                                                      const ZOPShopCarPartner& entry);
    static std::shared_ptr<ui::TableViewCell> deliveryTime(const std::string& text, bool fixed);
    static std::shared_ptr<ui::TableViewCell> message(const std::string& msg, ui::TextFieldDelegate* delegate,
                                                      std::function<void(const std::string&)> onChange);
    static std::shared_ptr<ui::TableViewCell> subtotal(const ZOPShopCarPartner& entry);
    static std::shared_ptr<ui::TableViewCell> deliveryTip(const ZOPShopCarPartner& entry);
    static std::shared_ptr<ui::TableViewCell> payMethod(std::int64_t row, std::int64_t service);
    static std::shared_ptr<ui::TableViewCell> deliveryFee(double fee);
    static std::shared_ptr<ui::TableViewCell> coupon(bool hasHongbao,
                                                     const std::optional<ZOPHongBao>& hongbao,
                                                     double subtotal);
};
