#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/lists/IndexPath.h"

namespace ui {

// The vertical arrangement of a table: table header, then per section a header, its rows and a footer, then
// the table footer. Sections whose rows share one height keep no per-row data, so a section of a million rows
// costs nothing to lay out; sections with their own row heights keep a running sum. Lookups by position are
// binary searches, so finding what a screen shows does not depend on the length of the list.
class TableLayout {
  public:
    struct Span {
        double y = 0.0;
        double height = 0.0;
        double maxY() const { return y + height; }
    };

    void clear(double tableHeaderHeight = 0.0);
    // Sections are added in order, after clear().
    void addUniformSection(double headerHeight, std::int64_t rows, double rowHeight, double footerHeight);
    void addSection(double headerHeight, const std::vector<double>& rowHeights, double footerHeight);
    void setTableFooterHeight(double height);

    std::int64_t numberOfSections() const { return static_cast<std::int64_t>(sections_.size()); }
    std::int64_t numberOfRows(std::int64_t section) const;
    bool contains(const IndexPath& path) const;

    double tableHeaderHeight() const { return tableHeaderHeight_; }
    Span tableFooter() const { return {sectionsEnd(), tableFooterHeight_}; }
    double contentHeight() const { return sectionsEnd() + tableFooterHeight_; }

    Span section(std::int64_t section) const;  // header, rows and footer
    Span header(std::int64_t section) const;
    Span footer(std::int64_t section) const;
    Span row(const IndexPath& path) const;

    // The row under y, if any (headers, footers and the table's own header and footer hold no row).
    std::optional<IndexPath> rowAt(double y) const;
    // Every row that meets [top, bottom), in order.
    std::vector<IndexPath> rowsIn(double top, double bottom) const;
    // The sections that meet [top, bottom), as a first and last index; nothing when none does.
    std::optional<std::pair<std::int64_t, std::int64_t>> sectionsIn(double top, double bottom) const;

  private:
    struct Section {
        double top = 0.0;
        double headerHeight = 0.0;
        double footerHeight = 0.0;
        std::int64_t rows = 0;
        double rowHeight = 0.0;       // when rowEnds is empty
        std::vector<double> rowEnds;  // running sum of row heights from the first row's top
        double rowsHeight() const;
    };

    double sectionsEnd() const;
    std::int64_t sectionAt(double y) const;  // the last section whose top is at or above y (0 when none)
    std::int64_t rowIndexAt(const Section& s, double yInRows) const;

    double tableHeaderHeight_ = 0.0;
    double tableFooterHeight_ = 0.0;
    std::vector<Section> sections_;
};

}  // namespace ui
