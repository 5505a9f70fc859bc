/*
 * Turns an order's time fields into titled lines and shows each as a pair of labels. linesFor
 * decides which lines exist and in what order; both the row height and setOrder use it, so the
 * space reserved matches the labels drawn. The sequence is fixed in the code, not sorted by time.
 */
#include "app/Orders/ZOPOrderDetailCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kTopInset = 6;
constexpr double kTitleWidth = 120;
// Leaves 10 points between the title column, which ends at 120, and the values.
constexpr double kValueLeft = 130;

// The time is a pointer to a member, so a table can name the field to read before there is an
// order to read it from.
struct TimeLine {
    const char* title;
    std::int64_t ZOPOrder::*time;
};

// Appends in the order given and skips a time of 0, which stands for a step that hasn't happened.
void addTimes(std::vector<ZOPOrderDetailCell::Line>& lines, const ZOPOrder& order,
              std::initializer_list<TimeLine> entries) {
    for (const auto& entry : entries) {
        const std::int64_t time = order.*entry.time;
        if (time != 0) lines.push_back({entry.title, LWDateUtil::dateStringYMDHMSWithSeconds(time)});
    }
}

// The number and creation time are added without a test for 0, so a follow-up order has at least
// two lines.
std::vector<ZOPOrderDetailCell::Line> followUpLines(const ZOPOrder& order) {
    std::vector<ZOPOrderDetailCell::Line> lines{
        {"补货单编号", order.order_md5_16()},
        {"补货单生成时间", LWDateUtil::dateStringYMDHMSWithSeconds(order.create_time)}};
    if (ZOPOrderKind::of(order).flashSale)
        addTimes(lines, order, {{"补货备货时间", &ZOPOrder::delivering_time}});
    addTimes(
        lines, order,
        {{"补货配送时间", &ZOPOrder::delivering2_time}, {"补货确认收货时间", &ZOPOrder::delivered_time}});
    return lines;
}

}  // namespace

ZOPOrderDetailCell::ZOPOrderDetailCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    content_ =
        std::make_shared<ui::View>(ui::Rect(10, kTopInset, ui::Screen::bounds().width() - 20, kLineHeight));
    contentView().addSubview(content_);
}

std::vector<ZOPOrderDetailCell::Line> ZOPOrderDetailCell::linesFor(const ZOPOrder& order) {
    if (order.isReplenish) return followUpLines(order);
    std::vector<Line> lines{{"订单编号", order.order_md5_16()},
                            {"订单生成时间", LWDateUtil::dateStringYMDHMSWithSeconds(order.create_time)}};
    // The same field, delivering_time, is shown under a title that depends on the kind of order.
    const char* readyTitle = ZOPOrderKind::of(order).flashSale ? "备货时间" : "商家确认时间";
    addTimes(lines, order,
             {{"付款时间", &ZOPOrder::pay_time},
              {"订单取消时间", &ZOPOrder::cancel_time},
              {"兑换时间", &ZOPOrder::consume_time},
              {readyTitle, &ZOPOrder::delivering_time},
              {"配送时间", &ZOPOrder::delivering2_time},
              {"申请退款时间", &ZOPOrder::refundreq_time},
              {"商户拒绝退款时间", &ZOPOrder::refunddeny_time},
              {"客服介入时间", &ZOPOrder::arbitrating_time}});
    // This time belongs to another order object, so addTimes can't read it; it is added by hand to
    // keep its place before the receipt and refund times.
    const auto followUp = order.replenish_order();
    if (followUp && followUp->create_time != 0) {
        lines.push_back({"补货时间", LWDateUtil::dateStringYMDHMSWithSeconds(followUp->create_time)});
    }
    addTimes(lines, order,
             {{"确认收货时间", &ZOPOrder::delivered_time},
              {"同意退款时间", &ZOPOrder::refunding_time},
              {"退款成功时间", &ZOPOrder::refunded_time}});
    return lines;
}

// The 12 is kTopInset above the lines and as much below. Data without an order counts no lines and
// gives 12; an order with only pay_time set besides its creation time gives 12 plus three line
// heights.
double ZOPOrderDetailCell::RQCellHeightWithModel(const std::any& model) {
    const ZOPOrder* order = orderIn(model);
    const std::size_t count = order ? linesFor(*order).size() : 0;
    return 12 + kLineHeight * static_cast<double>(count);
}

void ZOPOrderDetailCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    // Compares pointers, not contents: the labels are rebuilt only for a different order object,
    // so new times set on the same object don't appear through this call.
    if (order == this->order()) return;
    ZOPOrderDetailBaseCell::setOrder(order);
    // The number of lines differs between orders, so the labels of the previous one are dropped,
    // not refilled.
    removeAllSubviews(*content_);
    const auto lines = linesFor(*order);
    const double width = content_->frame().width();
    const ui::Font font = theme::font(12);
    const ui::Color grey = theme::greyText();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double y = kLineHeight * static_cast<double>(i);
        auto title = rq_labelWithFrame(ui::Rect(0, y, kTitleWidth, kLineHeight), font, grey);
        title->setText(lines[i].title);
        // With W 320 the content is 300 wide, which leaves 170 for the value.
        auto value =
            rq_labelWithFrame(ui::Rect(kValueLeft, y, width - kValueLeft, kLineHeight), font, grey, 2);
        value->setText(lines[i].value);
        content_->addSubview(title);
        content_->addSubview(value);
    }
    setHeight(*content_, kLineHeight * static_cast<double>(lines.size()));
}
