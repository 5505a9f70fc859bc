/*
 * Lists the objects directly inside a node and searches them by focus or by point; neither search
 * goes deeper than that one level.
 */
#include "platform/host/reader/ChildObjects.h"

#include <QAccessibleInterface>

#include "platform/host/reader/AccessibleView.h"

namespace host::ChildObjects {

std::vector<QAccessibleInterface*> present(const QAccessibleInterface& node) {
    // A view picks its own, since the loop below calls child() for every index and would make a
    // list's hidden rows.
    if (const auto* view = dynamic_cast<const AccessibleView*>(&node)) return view->presentChildren();
    std::vector<QAccessibleInterface*> out;
    for (int i = 0; i < node.childCount(); ++i) {
        if (QAccessibleInterface* c = node.child(i)) out.push_back(c);
    }
    return out;
}

QAccessibleInterface* focused(const QAccessibleInterface& node) {
    for (QAccessibleInterface* c : present(node)) {
        if (c->state().focused) return c;
    }
    return nullptr;
}

QAccessibleInterface* at(const QAccessibleInterface& node, int x, int y) {
    const auto children = present(node);
    // Where the second and third child both contain the point, the third is returned.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->rect().contains(x, y)) return *it;
    }
    return nullptr;
}

}  // namespace host::ChildObjects
