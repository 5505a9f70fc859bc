#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/reading/AccessKind.h"
#include "platform/ui/geometry/Rect.h"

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
    // Whether `view` is a strip of pages: a table or collection view that pages, beside page dots. Its rows
    // are its pages, as many as the dots count, whatever cells show them (a strip that turns without end
    // shows each page in many rows): the functions below count, place and find its pages.
    static bool isStrip(const ui::View& view);
    // Whether a reader counts the objects `view` holds as its rows: a list's rows or a strip's pages.
    static bool holdsPlaces(const ui::View& view);
    // Whether `object` is the cell of one of the list's rows.
    static bool isRow(const ui::View& list, const ui::View& object);
    // The list that `object` is the cell of a row of, whether that list is an object of the tree now or not
    // (its screen pushed away, a pop-up over it); null for what is no row of a list (a cell put by for
    // reuse).
    static const ui::View* listOf(const ui::View& object);
    // The place of `cell` among all the rows of the list; none when it is no row of it.
    static std::optional<std::int64_t> indexOf(const ui::View& list, const ui::View& cell);
    // How many rows the list holds, whether their cells are made or not.
    static std::int64_t count(const ui::View& list);
    // How many times the list's rows were reloaded, inserted or deleted (ui::TableView::rowChanges): a look
    // before and one after tell whether its rows changed between them, not only which cells show them.
    static std::uint64_t changes(const ui::View& list);
    // The cell that shows the row at `index` now; null while the row has none (it lies out of sight).
    static ui::View* cellAt(const ui::View& list, std::int64_t index);
    // The kind a reader is told each row of the list is, alike for all of them (a reader counts a list's
    // items by their kind, and says where one is among all the objects the list holds): a choice (a radio
    // button, a check box) where every row it has a cell for is that choice, else a row (Cell), a choice
    // among the rows keeping its checked state. It is read from the cells the list holds, not from what the
    // tree reaches now: a reader keeps the kind it first hears of a row, and asks it of rows it is told are
    // gone (their screen pushed away, a pop-up over them), so the rows are told alike there too.
    static AccessKind rowKind(const ui::View& list);
    // Where the row at `index` lies in the window, shown or not; empty when the list has no such row.
    static ui::Rect rectInWindow(const ui::View& list, std::int64_t index);
    // Whether a row of the list lies wholly between `low` and `high` (places in its content, along the way it
    // scrolls: down, or sideways where it scrolls only so) without a cell now: what such a row holds is in no
    // chain of the keys until the list scrolls to it.
    static bool unmadeBetween(const ui::View& list, double low, double high, bool downwards);
};

}  // namespace host
