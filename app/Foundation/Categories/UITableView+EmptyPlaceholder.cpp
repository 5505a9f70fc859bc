/*
 * Tells the user why a table has no rows by filling its footer with a picture and a sentence.
 * rq_checkEmpty chooses the outcome after a load and leaves the work to the two functions above
 * it. Both replace the whole footer, so nothing is remembered between calls and a footer set
 * elsewhere is lost.
 */
#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"

#include <memory>

#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Foundation/ZOPTexts.h"

namespace {

// What a list with nothing particular to say shows.
constexpr const char* kNothingText = "没有内容";

}  // namespace

RQEmptyPlaceholderLook rq_emptyPlaceholderLook(RQEmptyPlaceholderType type) {
    switch (type) {
        case kRQEmptyGeneral:
            return {"rq_empty_page", kNothingText};
        case kRQEmptyOrders:
            return {"no_order", texts::noOrders};
        case kRQEmptyMessages:
            return {"no_message", texts::noMessages};
        case kRQEmptyRedEnvelopes:
            return {"no_hongbao", texts::noRedEnvelopes};
        case kRQEmptyParcels:
            return {"no_package", kNothingText};
        case kRQEmptyCart:
            return {"no_shop_car", texts::emptyCart};
        case kRQEmptySearch:
            return {"locate_search_fail", texts::noSearchResults};
        // kRQEmptyError has no case of its own and lands here too.
        default:
            return {"no_error", texts::errorTitle};
    }
}

void rq_checkEmptyWithType(ui::TableView& table, RQEmptyPlaceholderType type, const std::string& message) {
    // The height is worked out once, so the table's frame and header must be set before: 600
    // points with a 150-point header leave 450.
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
    // Rows win over an error: a failed load leaves the rows already listed without a placeholder.
    if (hasRows) {
        rq_removeEmptyView(table);
    } else if (errorText) {
        // An error text of "" still counts as an error and shows the default errorTitle.
        rq_checkEmptyWithType(table, kRQEmptyError, *errorText);
    } else {
        rq_checkEmptyWithType(table, type, message);
    }
}
