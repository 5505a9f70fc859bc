#include "platform/host/ChildObjects.h"

#include <QAccessibleInterface>

namespace host::ChildObjects {

QAccessibleInterface* focused(const QAccessibleInterface& node) {
    for (int i = 0; i < node.childCount(); ++i) {
        QAccessibleInterface* c = node.child(i);
        if (c != nullptr && c->state().focused) return c;
    }
    return nullptr;
}

QAccessibleInterface* at(const QAccessibleInterface& node, int x, int y) {
    for (int i = node.childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* c = node.child(i);
        if (c != nullptr && c->rect().contains(x, y)) return c;
    }
    return nullptr;
}

}  // namespace host::ChildObjects
