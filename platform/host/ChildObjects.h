#pragma once

class QAccessibleInterface;

namespace host {

// What every object of the window's tree answers alike about the objects right inside it.
namespace ChildObjects {

// The object inside `node` that has the focus; null when none has.
QAccessibleInterface* focused(const QAccessibleInterface& node);
// The object inside `node` at (x, y) on the screen, the last drawn first; null when none is there.
QAccessibleInterface* at(const QAccessibleInterface& node, int x, int y);

}  // namespace ChildObjects

}  // namespace host
