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

// The counts of a shown list are loaded already: asking them changes nothing of it.
ui::TableView* tableOf(const ui::View& list) {
    return dynamic_cast<ui::TableView*>(&const_cast<ui::View&>(list));
}

ui::CollectionView* collectionOf(const ui::View& list) {
    return dynamic_cast<ui::CollectionView*>(&const_cast<ui::View&>(list));
}

std::int64_t sectionsOf(const ui::View& list) {
    if (auto* table = tableOf(list)) return table->numberOfSections();
    if (auto* collection = collectionOf(list)) return collection->numberOfSections();
    return 0;
}

// How many rows a section of the list holds.
std::int64_t rowsIn(const ui::View& list, std::int64_t section) {
    if (auto* table = tableOf(list)) return table->numberOfRows(section);
    if (auto* collection = collectionOf(list)) return collection->numberOfItems(section);
    return 0;
}

// How many rows the list's sections before `end` hold.
std::int64_t rowsBefore(const ui::View& list, std::int64_t end) {
    std::int64_t all = 0;
    for (std::int64_t section = 0; section < end; ++section) all += rowsIn(list, section);
    return all;
}

// The section and row of the row at `index` among all the list's rows; none past its last row.
std::optional<ui::IndexPath> pathAt(const ui::View& list, std::int64_t index) {
    if (index < 0) return std::nullopt;
    const std::int64_t sections = sectionsOf(list);
    for (std::int64_t section = 0; section < sections; ++section) {
        const std::int64_t inSection = rowsIn(list, section);
        if (index < inSection) return ui::IndexPath{section, index};
        index -= inSection;
    }
    return std::nullopt;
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
    return rowsBefore(list, path->section) + path->row;
}

std::int64_t ListRows::count(const ui::View& list) {
    return rowsBefore(list, sectionsOf(list));
}

ui::View* ListRows::cellAt(const ui::View& list, std::int64_t index) {
    const auto path = pathAt(list, index);
    if (!path) return nullptr;
    if (auto* table = tableOf(list)) return table->cellForRow(*path).get();
    if (auto* collection = collectionOf(list)) return collection->cellForItem(*path).get();
    return nullptr;
}

ui::Rect ListRows::rectInWindow(const ui::View& list, std::int64_t index) {
    const auto path = pathAt(list, index);
    if (!path) return {};
    ui::Rect rect;
    if (auto* table = tableOf(list)) rect = table->rectForRow(*path);
    if (auto* collection = collectionOf(list)) {
        if (const auto attributes = collection->layoutAttributesForItem(*path)) rect = attributes->frame;
    }
    return list.convertRectTo(rect, nullptr);
}

}  // namespace host
