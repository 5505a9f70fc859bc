#pragma once

#include <QAccessibleObject>

namespace host {

// The program's desktop window as the top object of its tree: a window named by its title, holding the
// objects of the ui::Window it shows.
class AccessibleWindow : public QAccessibleObject {
  public:
    explicit AccessibleWindow(QWindow* window);

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
};

}  // namespace host
