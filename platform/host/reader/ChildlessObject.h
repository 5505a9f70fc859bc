#pragma once

#include <QAccessibleInterface>

namespace host {

// An object of the reader's tree that stands for no object of Qt's and holds no objects: what the tree
// offers beside the views (a row out of sight, an announcement). It is always valid and takes no text; what
// it is, says and where it lies is its own.
class ChildlessObject : public QAccessibleInterface {
  public:
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
};

}  // namespace host
