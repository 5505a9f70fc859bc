#pragma once

#include <QString>
#include <utility>

#include "platform/host/reader/ChildlessObject.h"

namespace host {

// One thing said to a screen reader, as a notice of the window that shows with its text: what the program
// announced (ui::accessibilityAnnounce: the count a press changed while the focus stays on the button), or a
// text a notice (a HUD, the banner over the status bar) showed. A screen reader reads a notification out as
// it is told that it shows, but asks for its text only when it gets to the event, often after the notice
// changed: so each thing said is an object of its own whose text never changes. It lies in no view, and is
// no child of the window's object (a reader walking the window does not find it), only its parent.
class Announcement : public ChildlessObject {
  public:
    explicit Announcement(QString text) : text_(std::move(text)) {}

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

  private:
    const QString text_;
};

}  // namespace host
