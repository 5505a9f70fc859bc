#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"

#include <memory>

#include "app/Foundation/Widgets/RQTablePlaceholderView.h"

RQEmptyPlaceholderLook rq_emptyPlaceholderLook(RQEmptyPlaceholderType type) {
    switch (type) {
        case kRQEmptyGeneral:
            return {"rq_empty_page", "没有内容"};
        case kRQEmptyOrders:
            return {"no_order", "暂无相应订单"};
        case kRQEmptyMessages:
            return {"no_message", "没有消息"};
        case kRQEmptyRedEnvelopes:
            return {"no_hongbao", "没有红包"};
        case kRQEmptyParcels:
            return {"no_package", "没有内容"};
        case kRQEmptyCart:
            return {"no_shop_car", "空空如也"};
        case kRQEmptySearch:
            return {"locate_search_fail", "没有搜索结果"};
        default:
            return {"no_error", "出错了"};
    }
}

void rq_checkEmptyWithType(ui::TableView& table, RQEmptyPlaceholderType type, const std::string& message) {
    const double headerHeight = table.tableHeaderView() ? table.tableHeaderView()->frame().height() : 0.0;
    auto placeholder = std::make_shared<RQTablePlaceholderView>(
        ui::Rect(0, 0, table.frame().width(), table.frame().height() - headerHeight));
    const RQEmptyPlaceholderLook look = rq_emptyPlaceholderLook(type);
    placeholder->imageView().setImage(ui::Image::named(look.imageName));
    placeholder->label().setText(message.empty() ? look.defaultText : message);
    table.setTableFooterView(placeholder);
}

void rq_removeEmptyView(ui::TableView& table) {
    table.setTableFooterView(std::make_shared<ui::View>());
}

void rq_checkEmpty(ui::TableView& table, bool hasRows, const std::optional<std::string>& errorText,
                   RQEmptyPlaceholderType type, const std::string& message) {
    if (hasRows) {
        rq_removeEmptyView(table);
    } else if (errorText) {
        rq_checkEmptyWithType(table, kRQEmptyError, *errorText);
    } else {
        rq_checkEmptyWithType(table, type, message);
    }
}
