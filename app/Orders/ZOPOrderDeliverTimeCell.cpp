/*
 * Picks one title and one time text from the order's kind and its time fields, then puts them in
 * two fixed labels. textsFor makes the whole choice without touching the row, and setOrder only
 * writes its result; it needs a non-null order.
 */
#include "app/Orders/ZOPOrderDeliverTimeCell.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Shared/ZOPRetailerPromise.h"
#include "platform/ui/views/Screen.h"

ZOPOrderDeliverTimeCell::ZOPOrderDeliverTimeCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    leftL_ = rq_labelWithFrame(ui::Rect(10, 0, 60, kHeight), theme::font(14), theme::darkText());
    rightL_ = rq_labelWithFrame(ui::Rect(70, 0, w - 80, kHeight), theme::font(14), theme::greyText(), 2);
    contentView().addSubview(leftL_);
    contentView().addSubview(rightL_);
}

// The order of the tests matters: a to-shop order leaves first whatever its other flags, and the
// courier case must precede the other flash-sale cases, which don't look at byCourier.
std::pair<std::string, std::string> ZOPOrderDeliverTimeCell::textsFor(const ZOPOrder& order) {
    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    if (kind.atShop) return {kExpiryTitle, LWDateUtil::dateStringYMDWithSeconds(order.expire_time)};
    // Serves both two-part patterns, filling them with the start and then the end of the expected
    // time.
    const auto window = [&order](const char* pattern) {
        return stringWithValues(pattern, {LWDateUtil::dateStringMDHMWithSeconds(order.expect_time),
                                          LWDateUtil::dateStringHMWithSeconds(order.expect_end_time)});
    };
    std::string time;
    if (kind.flashSale && kind.byCourier) {
        time =
            stringWithValues(kCourierPattern, {LWDateUtil::dateStringYMDLineWithSeconds(order.expect_time)});
    } else if (kind.flashSale && order.expect_time == 0) {
        // Without an expected time, the day comes from expire_time and peisong_shijian is appended
        // as it stands.
        time = stringWithValues(
            kDayPattern, {LWDateUtil::dateStringMDWithSeconds(order.expire_time), order.peisong_shijian});
    } else if (kind.flashSale) {
        time = window(kWindowPattern);
    } else if (kind.outsideRetailer) {
        // This text takes nothing from the order's own time fields.
        time = ZOPRetailerPromise::text();
    } else if (order.expect_end_time != 0) {
        time = window(kRangePattern);
    } else {
        // An end time of 0 means there is no range, so the start stands alone without the "~".
        time = LWDateUtil::dateStringMDHMWithSeconds(order.expect_time);
    }
    return {kVisitTitle, time};
}

void ZOPOrderDeliverTimeCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    const auto [title, time] = textsFor(*order);
    leftL_->setText(title);
    rightL_->setText(time);
}
