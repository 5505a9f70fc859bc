#pragma once

#include <QAccessibleInterface>
#include <QString>

namespace host {

// What the program says to a screen reader at once, beside any object (ui::accessibilityAnnounce: the count
// a press changed while the focus stays on the button), as a notice of the window that shows with each new
// text: a screen reader reads a notification out as it is told that it shows. It lies in no view, and is no
// child of the window's object (a reader walking the window does not find it), only its parent.
class Announcement : public QAccessibleInterface {
  public:
    void say(const QString& text) { text_ = text; }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

  private:
    QString text_;
};

}  // namespace host
