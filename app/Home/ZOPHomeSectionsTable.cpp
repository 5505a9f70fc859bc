/*
 * Answers a table's questions by indexing straight into the screen's live list of sections. Cells
 * and headers come from the descriptions and get the screen as delegate on the way out, so their
 * taps reach it. Nothing is cached and indexes are not checked: the table must ask only for
 * sections and rows that exist now, and must be reloaded when the list changes.
 */
#include "app/Home/ZOPHomeSectionsTable.h"

#include "app/Shared/ZOPHomeBaseCell.h"
#include "app/Shared/ZOPHomeSectionView.h"
#include "platform/ui/lists/TableView.h"

std::int64_t ZOPHomeSectionsTable::numberOfSections() const {
    return static_cast<std::int64_t>(sections_.size());
}

std::int64_t ZOPHomeSectionsTable::numberOfRows(std::int64_t section) const {
    return static_cast<std::int64_t>(sections_[static_cast<std::size_t>(section)]->cellModels().size());
}

// The reference points into the section's own list and is good only until that list changes.
const std::shared_ptr<ZOPCellModel>& ZOPHomeSectionsTable::row(const ui::IndexPath& path) const {
    return sections_[static_cast<std::size_t>(path.section)]
        ->cellModels()[static_cast<std::size_t>(path.row)];
}

std::shared_ptr<ui::TableViewCell> ZOPHomeSectionsTable::cellForRow(ui::TableView& table,
                                                                    const ui::IndexPath& path) const {
    auto cell = row(path)->cellWithTableView(table);
    // Set on each request, since a reused cell may come back here. A cell of another type fails
    // the cast and is returned without a delegate.
    if (auto* homeCell = dynamic_cast<ZOPHomeBaseCell*>(cell.get())) homeCell->setDelegate(&delegate_);
    return cell;
}

double ZOPHomeSectionsTable::heightForRow(const ui::IndexPath& path) const {
    return row(path)->cellHeight();
}

std::shared_ptr<ui::View> ZOPHomeSectionsTable::viewForHeader(std::int64_t section) const {
    auto header = sections_[static_cast<std::size_t>(section)]->homeSectionView();
    // A null header also fails the cast and is returned as null.
    if (auto* homeHeader = dynamic_cast<ZOPHomeSectionView*>(header.get()))
        homeHeader->setDelegate(&delegate_);
    return header;
}

double ZOPHomeSectionsTable::heightForHeader(std::int64_t section) const {
    return sections_[static_cast<std::size_t>(section)]->sectionHeight();
}

bool ZOPHomeSectionsTable::isLastSection(std::int64_t section) const {
    // With three sections, index 2 gives 2 + 1 == 3 and is the last.
    return section + 1 == numberOfSections();
}

void ZOPHomeSectionsTable::didSelectRow(ui::TableView& table, const ui::IndexPath& path) const {
    table.deselectRow(path, true);
    // The tap may rebuild the sections: run it from a copy of the description.
    const auto tapped = row(path);
    // A row without a tap block is just deselected.
    if (tapped->tapBlock()) tapped->tapBlock()();
}
