/*
 * Answers for a list's row by its index, asking the list anew at each call, so nothing is kept
 * that scrolling could make stale. standsIn() decides whether the row is this object's to tell:
 * rect() and state() follow it, while parent() and role() ask only about the list.
 */
#include "platform/host/reader/RowOutOfSight.h"

#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reader/AccessibleView.h"
#include "platform/host/reader/ScreenPixels.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/views/View.h"

namespace host {

RowOutOfSight::RowOutOfSight(std::weak_ptr<ui::View> list, std::int64_t index)
    : list_(std::move(list)), index_(index) {}

bool RowOutOfSight::standsIn() const {
    const auto list = list_.lock();
    if (list == nullptr || !ViewTree::isObject(*list) || index_ >= ListRows::count(*list)) return false;
    const ui::View* cell = ListRows::cellAt(*list, index_);
    // A cell that is made but is no object of the tree does not speak for the row, so this object
    // still does.
    return cell == nullptr || !ViewTree::isObject(*cell);
}

QWindow* RowOutOfSight::window() const {
    return AccessibleTree::hostWindow();
}

QAccessibleInterface* RowOutOfSight::parent() const {
    const auto list = list_.lock();
    return AccessibleTree::interfaceFor(list != nullptr && ViewTree::isObject(*list) ? list.get() : nullptr);
}

QRect RowOutOfSight::rect() const {
    const auto list = list_.lock();
    QWindow* host = window();
    if (list == nullptr || host == nullptr || !standsIn()) return {};
    return ScreenPixels::ofPointRect(*host, ListRows::rectInWindow(*list, index_));
}

QAccessible::Role RowOutOfSight::role() const {
    // Told as the rows with cells are, whether the list is an object of the tree now or not.
    const auto list = list_.lock();
    return list != nullptr ? AccessibleView::rowRole(*list) : QAccessible::ListItem;
}

QAccessible::State RowOutOfSight::state() const {
    QAccessible::State s;
    // A reader may still hold this object once the row has a cell of its own; told as invalid, it
    // does not pass for a second row.
    if (!standsIn()) {
        s.invalid = true;
        s.invisible = true;
        return s;
    }
    s.selectable = true;
    s.offscreen = true;
    return s;
}

}  // namespace host
