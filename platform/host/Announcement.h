#pragma once

#include <QString>

#include "platform/host/ChildlessObject.h"

namespace host {

// What the program says to a screen reader at once, beside any object (ui::accessibilityAnnounce: the count
// a press changed while the focus stays on the button), as a notice of the window that shows with each new
// text: a screen reader reads a notification out as it is told that it shows. It lies in no view, and is no
// child of the window's object (a reader walking the window does not find it), only its parent.
class Announcement : public ChildlessObject {
  public:
    void say(const QString& text) { text_ = text; }

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

  private:
    QString text_;
};

}  // namespace host
