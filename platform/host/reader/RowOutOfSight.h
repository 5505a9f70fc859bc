#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/reader/ChildlessObject.h"

namespace ui {
class View;
}

namespace host {

// A row of a list that has no cell (it lies out of sight, and the list makes cells only for what shows near
// it), as an object of the list: a screen reader counts a list's items, and says where one is among them,
// from the objects the list holds, so the list holds one object for each of its rows. It is made only when a
// reader asks the list for that row, never by the walks over what is made (ChildObjects::present), so what
// lies out of sight costs nothing while nobody asks for it. It tells where its row lies and nothing more, and
// is of the role of the rows that show (a list of choices holds radio buttons), as a reader counts alike.
// While the row has a cell, or the list no longer holds it, it answers as an object out of the tree.
class RowOutOfSight : public ChildlessObject {
  public:
    RowOutOfSight(std::weak_ptr<ui::View> list, std::int64_t index);

    // Whether it stands for its row now: the list is an object of the tree, holds the row, and made no cell
    // for it.
    bool standsIn() const;
    // Its row's place among all the rows of the list.
    std::int64_t index() const { return index_; }

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

  private:
    std::weak_ptr<ui::View> list_;
    std::int64_t index_;
};

}  // namespace host
