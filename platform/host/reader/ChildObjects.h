#pragma once

#include <vector>

class QAccessibleInterface;

namespace host {

// What every object of the window's tree answers alike about the objects right inside it.
namespace ChildObjects {

// The objects inside `node` that are made now, in their order: all of them but a list's rows out of sight
// (RowOutOfSight), which are made only when a reader asks for one. What walks the tree walks these, so that
// its cost does not grow with the rows of a list that do not show.
std::vector<QAccessibleInterface*> present(const QAccessibleInterface& node);
// The object inside `node` that has the focus; null when none has.
QAccessibleInterface* focused(const QAccessibleInterface& node);
// The object inside `node` at (x, y) on the screen, the last drawn first; null when none is there.
QAccessibleInterface* at(const QAccessibleInterface& node, int x, int y);

}  // namespace ChildObjects

}  // namespace host
