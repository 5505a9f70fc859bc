#include "platform/host/ListRows.h"

#include "platform/host/AccessKind.h"
#include "platform/host/ViewRoles.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"

namespace host {

namespace {

// The section and row of `cell` in `list`, when `list` is a `List` and `cell` one of its `Cell`s that shows.
template <typename List, typename Cell>
std::optional<ui::IndexPath> pathIn(const ui::View& list, const ui::View& cell) {
    const auto* rows = dynamic_cast<const List*>(&list);
    const auto* row = dynamic_cast<const Cell*>(&cell);
    return rows != nullptr && row != nullptr ? rows->indexPathForCell(*row) : std::nullopt;
}

std::optional<ui::IndexPath> pathOf(const ui::View& list, const ui::View& cell) {
    if (auto path = pathIn<ui::TableView, ui::TableViewCell>(list, cell)) return path;
    return pathIn<ui::CollectionView, ui::CollectionViewCell>(list, cell);
}

// How many rows a section of the list holds. The counts of a shown list are loaded already: asking them
// changes nothing of it.
std::int64_t rowsIn(const ui::View& list, std::int64_t section) {
    auto& rows = const_cast<ui::View&>(list);
    if (auto* table = dynamic_cast<ui::TableView*>(&rows)) return table->numberOfRows(section);
    if (auto* collection = dynamic_cast<ui::CollectionView*>(&rows))
        return collection->numberOfItems(section);
    return 0;
}

}  // namespace

bool ListRows::isList(const ui::View& view) {
    return ViewRoles::holdsRows(view) && ViewRoles::kind(view) == AccessKind::List;
}

bool ListRows::isRow(const ui::View& list, const ui::View& object) {
    return pathOf(list, object).has_value();
}

std::optional<std::int64_t> ListRows::indexOf(const ui::View& list, const ui::View& cell) {
    const auto path = pathOf(list, cell);
    if (!path) return std::nullopt;
    std::int64_t index = path->row;
    for (std::int64_t section = 0; section < path->section; ++section) index += rowsIn(list, section);
    return index;
}

}  // namespace host
