#pragma once

#include <cstdint>
#include <optional>

namespace ui {
class View;
}

namespace host {

// The rows of a list as a screen reader counts them: a table's rows, a collection view's items, of every
// section, one after another. What else the list holds (its header, a section's title, a footer) is no row.
class ListRows {
  public:
    // Whether `view` is read as a list of rows: a table or collection view that does not page.
    static bool isList(const ui::View& view);
    // Whether `object` is the cell of one of the list's rows.
    static bool isRow(const ui::View& list, const ui::View& object);
    // The place of `cell` among all the rows of the list; none when it is no row of it.
    static std::optional<std::int64_t> indexOf(const ui::View& list, const ui::View& cell);
};

}  // namespace host
