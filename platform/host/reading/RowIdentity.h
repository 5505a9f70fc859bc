#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace host {

// The item a row of a list shows, known by the texts it reads that no other row shown beside it reads (a
// parcel's waybill number, an order's number): found again after the list reloads its rows, wherever the item
// moved and whatever else it reads now (a state it took), and never taken for the item whose row the list
// gave the same cell to. A row that reads nothing of its own (every row alike) has no identity.
class RowIdentity {
  public:
    // The item of the row whose cell is `cell` in `list` (a list of rows, not a strip of pages); none where
    // it reads nothing that no other shown row reads.
    static std::optional<RowIdentity> of(const ui::View& list, const ui::View& cell);

    const ui::View* list() const { return list_.lock().get(); }
    // Whether `cell` shows the item: it still reads most of what only the item read, more than half of it.
    bool shownBy(const ui::View& cell) const;
    // The cell of the list that shows the item now; null when no row of it shows it.
    ui::View* cell() const;

  private:
    RowIdentity(std::weak_ptr<const ui::View> list, std::vector<std::string> texts)
        : list_(std::move(list)), texts_(std::move(texts)) {}

    // How many of the item's own texts `cell` reads.
    std::size_t sharedWith(const ui::View& cell) const;

    std::weak_ptr<const ui::View> list_;
    std::vector<std::string> texts_;
};

}  // namespace host
