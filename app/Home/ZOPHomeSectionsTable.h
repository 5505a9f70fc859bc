#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Foundation/ZOPSectionModel.h"
#include "app/Shared/ZOPHomeBaseCellDelegate.h"
#include "platform/ui/lists/IndexPath.h"

namespace ui {
class TableView;
class TableViewCell;
class View;
}  // namespace ui

// The table answers of a home-style screen whose sections are descriptions: counts, rows and headers made by
// the descriptions with the screen as their delegate, heights from the descriptions, and a selected row's
// tap.
class ZOPHomeSectionsTable {
  public:
    using Sections = std::vector<std::shared_ptr<ZOPSectionModel>>;

    // Both outlive this object (they belong to the same screen).
    ZOPHomeSectionsTable(const Sections& sections, ZOPHomeBaseCellDelegate& delegate)
        : sections_(sections), delegate_(delegate) {}

    std::int64_t numberOfSections() const;
    std::int64_t numberOfRows(std::int64_t section) const;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) const;
    double heightForRow(const ui::IndexPath& path) const;
    std::shared_ptr<ui::View> viewForHeader(std::int64_t section) const;
    double heightForHeader(std::int64_t section) const;
    bool isLastSection(std::int64_t section) const;
    // Deselects the row and runs its tap.
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) const;

  private:
    const std::shared_ptr<ZOPCellModel>& row(const ui::IndexPath& path) const;

    const Sections& sections_;
    ZOPHomeBaseCellDelegate& delegate_;
};
