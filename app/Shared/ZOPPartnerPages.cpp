/*
 * Holds the shops loaded so far and keeps a table and its two refresh controls in step with them.
 * A pull on a control calls `load`, with false for a fresh start and true for more; the answer
 * comes back through answered, which updates partners_, reloads the table and ends the control.
 * cellForRow and heightForRow then read partners_ by row. addRefreshControls must run before
 * answered, which dereferences both controls.
 */
#include "app/Shared/ZOPPartnerPages.h"

#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Shared/ZOPPartnerListCell.h"

void ZOPPartnerPages::addRefreshControls(ui::TableView& table, Load load) {
    // Each control's block ends that control itself, so it holds nothing but the control.
    refreshHeader_ = ZOPRefreshHeader::headerWithRefreshingBlock({});
    // The block is set after creation because it needs the control's address. A false from `load`
    // ends the control at once; otherwise it spins until answered ends it.
    refreshHeader_->setRefreshingBlock([header = refreshHeader_.get(), load] {
        if (!load(false)) header->endRefreshing();
    });
    table.addSubview(refreshHeader_);
    refreshFooter_ = ZOPRefershFooter::footerWithRefreshingBlock({});
    refreshFooter_->setRefreshingBlock([footer = refreshFooter_.get(), load] {
        if (!load(true)) footer->endRefreshing();
    });
    table.addSubview(refreshFooter_);
}

void ZOPPartnerPages::answered(std::int64_t page, const std::optional<Shops>& shops,
                               const std::optional<std::string>& failure, ui::TableView& table) {
    ui::RefreshHeader& header = *refreshHeader_;
    ui::RefreshFooter& footer = *refreshFooter_;
    // Page 0 starts the list over, even when the answer is a failure: the old rows go before
    // `shops` is looked at.
    if (page == 0) {
        footer.resetNoMoreData();
        partners_.clear();
        table.reloadData();
        header.endRefreshing();
    } else {
        footer.endRefreshing();
    }
    if (shops) {
        // Moves on only with a successful answer: after page 2 it is 3, while a failure leaves it
        // unchanged.
        page_ = page + 1;
        for (const auto& shop : *shops) {
            // Null entries are left out because heightForRow dereferences each stored shop.
            if (shop) partners_.push_back(shop);
        }
        table.reloadData();
        // Counts the answer as received, so skipped nulls don't make a full page look short. It
        // comes after the other footer calls so that "no more data" is the state that remains.
        if (shops->size() < kFullPage) footer.endRefreshingWithNoMoreData();
    }
    rq_checkEmpty(table, !partners_.empty(), failure, kRQEmptyGeneral, texts::noShops);
}

void ZOPPartnerPages::answered(std::int64_t page, const std::optional<std::vector<ZOPPartner>>& shops,
                               const ZOPNetAPIManager::Error& error, ui::TableView& table) {
    // Stays empty on failure, whereas an answer with no shops becomes an empty list and still
    // counts as a success.
    std::optional<Shops> shared;
    if (shops) {
        shared.emplace();
        for (const auto& shop : *shops) shared->push_back(std::make_shared<ZOPPartner>(shop));
    }
    answered(page, shared, error ? std::optional<std::string>(error->message()) : std::nullopt, table);
}

std::shared_ptr<ui::TableViewCell> ZOPPartnerPages::cellForRow(ui::TableView& table, std::int64_t row,
                                                               ZOPHomeBaseCellDelegate* delegate) const {
    auto cell = std::dynamic_pointer_cast<ZOPPartnerListCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPPartnerListCell>()));
    if (!cell)
        cell = std::make_shared<ZOPPartnerListCell>(ui::TableViewCell::Style::Default,
                                                    RQIdentifier<ZOPPartnerListCell>());
    cell->setDelegate(delegate);
    // at() throws std::out_of_range for a row beyond the list, and for a negative one, which the
    // cast makes huge.
    cell->setPartner(partners_.at(static_cast<std::size_t>(row)));
    return cell;
}

double ZOPPartnerPages::heightForRow(std::int64_t row) const {
    return ZOPPartnerListCell::heightForPartner(*partners_.at(static_cast<std::size_t>(row)));
}
