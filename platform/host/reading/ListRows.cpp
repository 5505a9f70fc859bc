#include "platform/host/reading/ListRows.h"

#include <cmath>

#include "platform/host/reading/AccessKind.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controls/PageControl.h"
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

// How many pages the dots beside `list` count, when it is a strip of pages; none otherwise.
std::optional<std::int64_t> pagesOf(const ui::View& list) {
    if (!ViewRoles::holdsRows(list)) return std::nullopt;
    const ui::PageControl* dots = ViewRoles::pageDots(list);
    return dots != nullptr ? std::optional(dots->numberOfPages()) : std::nullopt;
}

// The place of the row at `path` among all the list's rows; among the pages of a strip, the page it shows (a
// strip that turns without end shows each page again in each of its sections).
std::int64_t placeOf(const ui::View& list, const ui::IndexPath& path) {
    const std::int64_t index = rowsBefore(list, path.section) + path.row;
    const auto pages = pagesOf(list);
    return pages ? index % *pages : index;
}

}  // namespace

bool ListRows::isList(const ui::View& view) {
    return ViewRoles::holdsRows(view) && ViewRoles::kind(view) == AccessKind::List;
}

bool ListRows::isStrip(const ui::View& view) {
    return pagesOf(view).has_value();
}

bool ListRows::holdsPlaces(const ui::View& view) {
    return isList(view) || isStrip(view);
}

bool ListRows::isRow(const ui::View& list, const ui::View& object) {
    return pathOf(list, object).has_value();
}

const ui::View* ListRows::listOf(const ui::View& object) {
    // A list lays its cells out right inside itself.
    const ui::View* list = object.superview();
    return list != nullptr && isList(*list) && isRow(*list, object) ? list : nullptr;
}

std::optional<std::int64_t> ListRows::indexOf(const ui::View& list, const ui::View& cell) {
    const auto path = pathOf(list, cell);
    if (!path) return std::nullopt;
    return placeOf(list, *path);
}

std::int64_t ListRows::count(const ui::View& list) {
    if (const auto pages = pagesOf(list)) return *pages;
    return rowsBefore(list, sectionsOf(list));
}

std::uint64_t ListRows::changes(const ui::View& list) {
    if (const auto* table = tableOf(list)) return table->rowChanges();
    if (const auto* collection = collectionOf(list)) return collection->rowChanges();
    return 0;
}

AccessKind ListRows::rowKind(const ui::View& list) {
    std::optional<AccessKind> shared;
    for (const auto& object : list.subviews()) {
        if (!isRow(list, *object)) continue;
        const AccessKind kind = ViewRoles::kind(*object);
        if (shared && *shared != kind) return AccessKind::Cell;
        shared = kind;
    }
    return shared == AccessKind::RadioButton || shared == AccessKind::CheckBox ? *shared : AccessKind::Cell;
}

ui::View* ListRows::cellAt(const ui::View& list, std::int64_t index) {
    if (pagesOf(list)) {
        // The cell that shows the page nearest to the middle of the strip.
        const ui::Point middle = list.bounds().center();
        ui::View* nearest = nullptr;
        double distance = 0;
        for (const auto& cell : list.subviews()) {
            if (cell->isHidden() || indexOf(list, *cell) != index) continue;
            const double away = std::hypot(cell->frame().midX() - middle.x, cell->frame().midY() - middle.y);
            if (nearest == nullptr || away < distance) {
                nearest = cell.get();
                distance = away;
            }
        }
        return nearest;
    }
    const auto path = pathAt(list, index);
    if (!path) return nullptr;
    if (auto* table = tableOf(list)) return table->cellForRow(*path).get();
    if (auto* collection = collectionOf(list)) return collection->cellForItem(*path).get();
    return nullptr;
}

bool ListRows::unmadeBetween(const ui::View& list, double low, double high, bool downwards) {
    if (pagesOf(list)) return false;
    auto* table = tableOf(list);
    auto* collection = collectionOf(list);
    const std::int64_t sections = sectionsOf(list);
    for (std::int64_t section = 0; section < sections; ++section) {
        const std::int64_t rows = rowsIn(list, section);
        for (std::int64_t row = 0; row < rows; ++row) {
            const ui::IndexPath path{section, row};
            ui::Rect rect;
            if (table != nullptr) rect = table->rectForRow(path);
            if (collection != nullptr) {
                if (const auto attributes = collection->layoutAttributesForItem(path))
                    rect = attributes->frame;
            }
            const double start = downwards ? rect.minY() : rect.minX();
            const double end = downwards ? rect.maxY() : rect.maxX();
            // Rows lie in order: none after one that begins past `high` lies between.
            if (table != nullptr && start >= high) return false;
            if (rect.isEmpty() || start < low || end > high) continue;
            const bool made = table != nullptr ? table->cellForRow(path) != nullptr
                                               : collection->cellForItem(path) != nullptr;
            if (!made) return true;
        }
    }
    return false;
}

ui::Rect ListRows::rectInWindow(const ui::View& list, std::int64_t index) {
    if (const ui::PageControl* dots = pagesOf(list) ? ViewRoles::pageDots(list) : nullptr) {
        if (index < 0 || index >= dots->numberOfPages()) return {};
        // Beside the page that shows, as far along the strip as the pages are apart.
        ui::Rect page = list.bounds();
        const auto away = static_cast<double>(index - dots->currentPage());
        const auto* scroller = dynamic_cast<const ui::ScrollView*>(&list);
        if (scroller != nullptr && scroller->contentSize().width > page.width()) {
            page.origin.x += page.width() * away;
        } else {
            page.origin.y += page.height() * away;
        }
        return list.convertRectTo(page, nullptr);
    }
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
