#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Model/ZOPExpress.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"

// The rows that the shop order confirmation and the group-buy order form share: the delivery address, the
// visit time and the pay methods. Each is a new cell without selection style.
class ZOPOrderFormRows {
  public:
    static constexpr const char* kCourierBanner = "快递服务覆盖该地址，您的商品将通过快递配送。";
    static constexpr const char* kAddressFailed = "加载地址失败";
    static constexpr double kAddressRowWithoutAddress = 58.0;
    static constexpr double kCourierBannerHeight = 34.0;

    // The address text's height: two lines at most in the row's width (narrower for any labelled kind), plus
    // the name line.
    static double addressTextHeight(const ZOPExpress& express);
    // 58 without an address (or one without an id), else the text's height plus the courier banner where it
    // shows.
    static double addressRowHeight(const std::optional<ZOPExpress>& express, bool courierBanner);

    // The address row; without an address (or one without an id) the offer of a new one, its text in
    // `newAddressColor`.
    static std::shared_ptr<ui::TableViewCell> address(const std::optional<ZOPExpress>& express,
                                                      bool courierBanner, const ui::Color& newAddressColor);
    // The address row while the resident's address could not be loaded: the failure, not the offer of a new
    // address (a tap loads it again); as high as the row without an address.
    static std::shared_ptr<ui::TableViewCell> addressFailed();
    // The visit-time row with its value; a `fixed` row shows no arrow.
    static std::shared_ptr<ui::TableViewCell> deliveryTime(const std::string& text, bool fixed);
    // Row 0 the wallet, row 1 WeChat Pay; the row equal to `service` is marked.
    static std::shared_ptr<ui::TableViewCell> payMethod(std::int64_t row, std::int64_t service);
    // Shows the amount to pay in the bottom bar's label beside "合计:": the keyboard stops at it and a screen
    // reader reads both ("合计: ¥12.00").
    static void showTotal(ui::Label& amount, const std::string& text);
    // A section's header: its title in small grey letters, read as a heading, on `background`.
    static std::shared_ptr<ui::View> sectionHeader(const std::string& title, double height,
                                                   const ui::Color& background);
    // A plain cell (default style) without selection style.
    static std::shared_ptr<ui::TableViewCell> plainCell();
};
