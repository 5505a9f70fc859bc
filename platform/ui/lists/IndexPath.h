/*
 * Names a position by section and row, with an ordering and a hash.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace ui {

// A row (tables) or an item (collections) within a section.
struct IndexPath {
    std::int64_t section = 0;
    std::int64_t row = 0;

    constexpr IndexPath() = default;
    constexpr IndexPath(std::int64_t s, std::int64_t r) : section(s), row(r) {}

    // Arguments run opposite to the constructor's: forRow(3, 1) is section 1, row 3.
    static constexpr IndexPath forRow(std::int64_t r, std::int64_t s) { return {s, r}; }
    static constexpr IndexPath forItem(std::int64_t i, std::int64_t s) { return {s, i}; }
    constexpr std::int64_t item() const { return row; }

    // Compares in declaration order, so section decides before row.
    constexpr auto operator<=>(const IndexPath&) const = default;
    constexpr bool operator==(const IndexPath&) const = default;
};

struct IndexPathHash {
    std::size_t operator()(const IndexPath& p) const noexcept {
        // Scaling the section keeps (1, 2) and (2, 1) apart: 1000001 against 2000007.
        return static_cast<std::size_t>(p.section) * 1000003u ^ static_cast<std::size_t>(p.row);
    }
};

}  // namespace ui
