#include "app/Shared/ZOPPartnerPages.h"

#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Shared/ZOPPartnerListCell.h"
#include "platform/ui/refresh/RefreshFooter.h"
#include "platform/ui/refresh/RefreshHeader.h"

void ZOPPartnerPages::answered(std::int64_t page, const std::optional<std::vector<ZOPPartner>>& shops,
                               const ZOPNetAPIManager::Error& error, ui::TableView& table,
                               ui::RefreshHeader& header, ui::RefreshFooter& footer) {
    if (page == 0) {
        footer.resetNoMoreData();
        partners_.clear();
        table.reloadData();
        header.endRefreshing();
    } else {
        footer.endRefreshing();
    }
    if (shops) {
        page_ = page + 1;
        for (const auto& shop : *shops) partners_.push_back(std::make_shared<ZOPPartner>(shop));
        table.reloadData();
        if (shops->size() < kFullPage) footer.endRefreshingWithNoMoreData();
    }
    rq_checkEmpty(table, !partners_.empty(),
                  error ? std::optional<std::string>(error->message()) : std::nullopt, kRQEmptyGeneral,
                  kEmptyText);
}

std::shared_ptr<ui::TableViewCell> ZOPPartnerPages::cellForRow(ui::TableView& table, std::int64_t row,
                                                               ZOPHomeBaseCellDelegate* delegate) const {
    auto cell = std::dynamic_pointer_cast<ZOPPartnerListCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPPartnerListCell>()));
    if (!cell)
        cell = std::make_shared<ZOPPartnerListCell>(ui::TableViewCell::Style::Default,
                                                    RQIdentifier<ZOPPartnerListCell>());
    cell->setDelegate(delegate);
    cell->setPartner(partners_.at(static_cast<std::size_t>(row)));
    return cell;
}

double ZOPPartnerPages::heightForRow(std::int64_t row) const {
    return ZOPPartnerListCell::heightForPartner(*partners_.at(static_cast<std::size_t>(row)));
}
