/*
 * Connects the two refresh controls of a shop list to the owner's load function and sets them to
 * fit each answer. For every answer pageAnswered has to come before rowsShown: on page 0 it clears
 * the footer's "no more data" state, which rowsShown may then set again for a short page.
 */
#include "app/Home/ZOPShopPaging.h"

#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"

ZOPShopPaging::ZOPShopPaging(ui::TableView& table, std::function<bool()> isLoading,
                             std::function<void(bool first)> load) {
    // The controls live in the table; their blocks reach them through these weak references.
    auto header = std::make_shared<std::weak_ptr<ZOPRefreshHeader>>();
    // The blocks share this holder instead of the control itself, which would otherwise own a
    // block owning it. It is filled once the control exists.
    auto footer = std::make_shared<std::weak_ptr<ZOPRefershFooter>>();
    header_ = ZOPRefreshHeader::headerWithRefreshingBlock([header, isLoading, load] {
        if (!isLoading()) {
            load(true);
        } else if (auto shown = header->lock()) {
            shown->endRefreshing();
        }
    });
    footer_ = ZOPRefershFooter::footerWithRefreshingBlock([footer, isLoading, load] {
        if (!isLoading()) {
            load(false);
        } else if (auto shown = footer->lock()) {
            shown->endRefreshing();
        }
    });
    *header = header_;
    *footer = footer_;
    table.addSubview(header_);
    table.addSubview(footer_);
}

void ZOPShopPaging::pageAnswered(std::int64_t page) const {
    if (page == 0) {
        footer_->resetNoMoreData();
        header_->endRefreshing();
    } else {
        footer_->endRefreshing();
    }
}

void ZOPShopPaging::rowsShown(ui::TableView& table, bool hasRows, std::optional<std::size_t> shops,
                              const std::string& errorText, const std::string& emptyText) const {
    // Four shops end the paging, five keep it open. A failed request has no count and leaves the
    // footer alone.
    if (shops && *shops < kFullPage) footer_->endRefreshingWithNoMoreData();
    if (hasRows) {
        rq_removeEmptyView(table);
    } else if (!shops) {
        rq_checkEmptyWithType(table, kRQEmptyError, errorText);
    } else {
        rq_checkEmptyWithType(table, kRQEmptyGeneral, emptyText);
    }
}
