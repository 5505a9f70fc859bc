#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/host/reading/Cover.h"
#include "platform/host/reading/SubviewLines.h"
#include "platform/host/reading/ViewRecord.h"

namespace ui {
class View;
}

namespace host {

// The records of the views that one gathering of the keyboard's stops reads (FocusChain::of, on every Tab):
// made as the gathering starts and gone as it ends. While they exist, ViewRoles, ViewGeometry, TapAnswer,
// LooseText and FocusChain answer what they were already asked of a view from its record (its kind, its
// name, whether it is a stop, what covers it), where each question would otherwise walk the window again;
// a window's covers are found once, and the lines of what a view holds are laid out once. Without them
// everything is read afresh each time it is asked. Records made while others exist (a gathering within a
// gathering) are those others.
class ViewRecords {
  public:
    ViewRecords();
    ~ViewRecords();
    ViewRecords(const ViewRecords&) = delete;
    ViewRecords& operator=(const ViewRecords&) = delete;

    // The record of `view` in the gathering going on; null when none is.
    static ViewRecord* of(const ui::View& view);

    // The fact `fact` of `view`: read by `read` the first time a gathering asks it, then kept; read by `read`
    // each time outside a gathering.
    template <typename T, typename Read>
    static T remembered(const ui::View& view, std::optional<T> ViewRecord::*fact, Read&& read) {
        ViewRecord* record = of(view);
        if (record == nullptr) return std::forward<Read>(read)();
        if (!(record->*fact)) {
            // Reading it may add the records of other views: this one stays where it is.
            T value = std::forward<Read>(read)();
            record->*fact = std::move(value);
        }
        return *(record->*fact);
    }

    // The same of a fact the gathering holds for the record (a text, a list).
    template <typename T, typename Read>
    static T remembered(const ui::View& view, const T* ViewRecord::*fact, Read&& read) {
        ViewRecord* record = of(view);
        if (record == nullptr) return std::forward<Read>(read)();
        if (record->*fact == nullptr) record->*fact = hold(std::forward<Read>(read)());
        return *(record->*fact);
    }

    // Keeps `value` until the gathering going on ends (there must be one), where it stays as others are kept.
    template <typename T>
    static const T* hold(T value) {
        return &std::get<std::deque<T>>(current().held_).emplace_back(std::move(value));
    }

  private:
    static ViewRecords& current();

    struct Slot {
        const ui::View* view = nullptr;
        std::size_t record = 0;
    };
    // The slot of `view` among slots_: where it is, or the empty one where it goes.
    std::size_t slotOf(const ui::View* view) const;
    ViewRecord& recordOf(const ui::View& view);

    bool outermost_ = false;
    // In the order the views were first asked about (mostly the order of the tree), in blocks of records that
    // stay where they are as others are added; found by the view's address in slots_ (open addressing, a
    // power of two of them).
    std::vector<std::unique_ptr<ViewRecord[]>> blocks_;
    std::size_t count_ = 0;
    std::vector<Slot> slots_;
    const ui::View* lastView_ = nullptr;
    ViewRecord* lastRecord_ = nullptr;
    std::tuple<std::deque<std::string>, std::deque<std::vector<Cover>>, std::deque<SubviewLines>> held_;
};

}  // namespace host
