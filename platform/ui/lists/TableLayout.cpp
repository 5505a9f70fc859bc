/*
 * Turns section and row heights into vertical positions and answers which sections and rows lie at
 * a height or between two. Building goes in order: clear sets the table header, then each added
 * section starts where sectionsEnd puts the end of the one before, and lookups read those stored
 * tops. Negative heights and counts are taken as zero, which keeps tops and running sums from ever
 * decreasing, as the binary searches need. An index out of range gives an empty Span or zero rows
 * instead of failing.
 */
#include "platform/ui/lists/TableLayout.h"

#include <algorithm>
#include <cmath>

namespace ui {

double TableLayout::Section::rowsHeight() const {
    // An empty rowEnds means uniform rows or no rows: addSection with no heights leaves rows and
    // rowHeight at 0, so the product is 0 too.
    if (!rowEnds.empty()) return rowEnds.back();
    return rowHeight * static_cast<double>(rows);
}

void TableLayout::clear(double tableHeaderHeight) {
    tableHeaderHeight_ = std::max(0.0, tableHeaderHeight);
    tableFooterHeight_ = 0.0;
    sections_.clear();
}

double TableLayout::sectionsEnd() const {
    if (sections_.empty()) return tableHeaderHeight_;
    const Section& s = sections_.back();
    return s.top + s.headerHeight + s.rowsHeight() + s.footerHeight;
}

void TableLayout::addUniformSection(double headerHeight, std::int64_t rows, double rowHeight,
                                    double footerHeight) {
    Section s;
    s.top = sectionsEnd();
    s.headerHeight = std::max(0.0, headerHeight);
    s.footerHeight = std::max(0.0, footerHeight);
    s.rows = std::max<std::int64_t>(0, rows);
    s.rowHeight = std::max(0.0, rowHeight);
    sections_.push_back(std::move(s));
}

void TableLayout::addSection(double headerHeight, const std::vector<double>& rowHeights,
                             double footerHeight) {
    Section s;
    s.top = sectionsEnd();
    s.headerHeight = std::max(0.0, headerHeight);
    s.footerHeight = std::max(0.0, footerHeight);
    s.rows = static_cast<std::int64_t>(rowHeights.size());
    s.rowEnds.reserve(rowHeights.size());
    double sum = 0.0;
    for (double h : rowHeights) {
        // Heights 40, 0 and 60 give the ends 40, 40 and 100; one row's end is the next row's
        // start.
        sum += std::max(0.0, h);
        s.rowEnds.push_back(sum);
    }
    sections_.push_back(std::move(s));
}

void TableLayout::setTableFooterHeight(double height) {
    tableFooterHeight_ = std::max(0.0, height);
}

std::int64_t TableLayout::numberOfRows(std::int64_t section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return sections_[static_cast<std::size_t>(section)].rows;
}

bool TableLayout::contains(const IndexPath& path) const {
    return path.row >= 0 && path.row < numberOfRows(path.section);
}

TableLayout::Span TableLayout::section(std::int64_t index) const {
    if (index < 0 || index >= numberOfSections()) return {};
    const Section& s = sections_[static_cast<std::size_t>(index)];
    return {s.top, s.headerHeight + s.rowsHeight() + s.footerHeight};
}

TableLayout::Span TableLayout::header(std::int64_t index) const {
    if (index < 0 || index >= numberOfSections()) return {};
    const Section& s = sections_[static_cast<std::size_t>(index)];
    return {s.top, s.headerHeight};
}

TableLayout::Span TableLayout::footer(std::int64_t index) const {
    if (index < 0 || index >= numberOfSections()) return {};
    const Section& s = sections_[static_cast<std::size_t>(index)];
    return {s.top + s.headerHeight + s.rowsHeight(), s.footerHeight};
}

TableLayout::Span TableLayout::row(const IndexPath& path) const {
    if (!contains(path)) return {};
    const Section& s = sections_[static_cast<std::size_t>(path.section)];
    const double rowsTop = s.top + s.headerHeight;
    if (s.rowEnds.empty()) return {rowsTop + s.rowHeight * static_cast<double>(path.row), s.rowHeight};
    const auto r = static_cast<std::size_t>(path.row);
    // With ends 40, 40 and 100, row 2 starts at 40 and is 60 high.
    const double start = r == 0 ? 0.0 : s.rowEnds[r - 1];
    return {rowsTop + start, s.rowEnds[r] - start};
}

std::int64_t TableLayout::sectionAt(double y) const {
    // Finds the first section that starts below y and steps back one. Of sections sharing a top
    // the last wins, so an empty section gives way to the one after it. The result may still end
    // above y, which callers have to check.
    auto it = std::upper_bound(sections_.begin(), sections_.end(), y,
                               [](double v, const Section& s) { return v < s.top; });
    if (it == sections_.begin()) return 0;
    return static_cast<std::int64_t>(it - sections_.begin()) - 1;
}

std::int64_t TableLayout::rowIndexAt(const Section& s, double yInRows) const {
    if (s.rows == 0) return 0;
    if (s.rowEnds.empty()) {
        if (s.rowHeight <= 0.0) return 0;
        // Truncation picks the row: 95 in rows of 40 is row 2. The clamp holds positions past the
        // end to the last row.
        auto r = static_cast<std::int64_t>(yInRows / s.rowHeight);
        return std::clamp<std::int64_t>(r, 0, s.rows - 1);
    }
    // A position equal to an end belongs to the next row: with ends 40, 40 and 100, position 40
    // gives row 2 and passes the row of height 0.
    auto it = std::upper_bound(s.rowEnds.begin(), s.rowEnds.end(), yInRows);
    auto r = static_cast<std::int64_t>(it - s.rowEnds.begin());
    return std::clamp<std::int64_t>(r, 0, s.rows - 1);
}

std::optional<IndexPath> TableLayout::rowAt(double y) const {
    if (sections_.empty()) return std::nullopt;
    const std::int64_t si = sectionAt(y);
    const Section& s = sections_[static_cast<std::size_t>(si)];
    const double rowsTop = s.top + s.headerHeight;
    if (y < rowsTop || y >= rowsTop + s.rowsHeight() || s.rows == 0) return std::nullopt;
    IndexPath path{si, rowIndexAt(s, y - rowsTop)};
    const Span span = row(path);
    if (y < span.y || y >= span.maxY()) return std::nullopt;  // a row of height 0
    return path;
}

std::optional<std::pair<std::int64_t, std::int64_t>> TableLayout::sectionsIn(double top,
                                                                             double bottom) const {
    if (sections_.empty() || bottom <= top) return std::nullopt;
    // sectionAt gives the last section even when top lies at or past its end; the loop then runs
    // off the list and nothing is returned.
    std::int64_t first = sectionAt(top);
    while (first < numberOfSections() && section(first).maxY() <= top) ++first;
    if (first >= numberOfSections()) return std::nullopt;
    // The range may lie wholly inside the table header, above the first section.
    if (section(first).y >= bottom) return std::nullopt;
    // The range excludes bottom, so the search uses the nearest double towards top; a section
    // starting exactly at bottom is left out.
    std::int64_t last = sectionAt(std::nextafter(bottom, top));
    last = std::max(last, first);
    return std::make_pair(first, last);
}

std::vector<IndexPath> TableLayout::rowsIn(double top, double bottom) const {
    std::vector<IndexPath> out;
    auto range = sectionsIn(top, bottom);
    if (!range) return out;
    for (std::int64_t si = range->first; si <= range->second; ++si) {
        const Section& s = sections_[static_cast<std::size_t>(si)];
        if (s.rows == 0) continue;
        const double rowsTop = s.top + s.headerHeight;
        const double rowsBottom = rowsTop + s.rowsHeight();
        if (rowsBottom <= top || rowsTop >= bottom) continue;
        // Starts at the row under top, or at row 0 when top lies above the rows, so the work
        // follows the length of the range and not that of the section.
        std::int64_t r = rowIndexAt(s, std::max(0.0, top - rowsTop));
        for (; r < s.rows; ++r) {
            const Span span = row({si, r});
            if (span.y >= bottom) break;
            // A row of height 0 that the scan comes to is listed as well, though rowAt gives
            // nothing for it.
            if (span.maxY() > top || (span.height == 0.0 && span.y >= top)) out.push_back({si, r});
        }
    }
    return out;
}

}  // namespace ui
