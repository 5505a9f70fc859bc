#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/detail/EmbeddedContent.h"

class QAccessibleInterface;
class QRect;
class QWidget;

namespace web::detail {

// Reads a page's accessibility objects as the engine offers them, once a screen reader listens, and reports
// them whenever they changed. The engine tells nothing of its objects' changes in a process without a
// desktop bridge, so the objects are read again a moment after each change the page shows (a new picture,
// the end of a load, an action), once more after each read that found them changed, and, while they look
// the same, a few times more at growing waits: the engine may bring them well after the page has drawn.
class ContentReader : public QObject {
  public:
    // `view`: the engine's view, whose first object is the page's document; `toPoints`: an object's rectangle
    // (the engine's, on the screen) in points on the page as the web view shows it.
    ContentReader(QWidget& view, std::function<ui::Rect(const QRect&)> toPoints,
                  std::function<void(ui::detail::EmbeddedContent)> report);

    // From now on the engine builds its objects and they are read.
    void start();
    // What the page shows may have changed.
    void changed();
    // Does `action` to the page's object `id`, when it is one of this page's and offers it.
    void act(std::uint32_t id, const std::string& action);

  private:
    void read();
    // After a read that found nothing new: the next, at twice the wait, unless enough came to nothing.
    void readAgainLater();
    bool holds(QAccessibleInterface* object) const;

    QWidget& view_;
    std::function<ui::Rect(const QRect&)> toPoints_;
    std::function<void(ui::detail::EmbeddedContent)> report_;
    QTimer soon_;
    bool reading_ = false;
    int quietReads_ = 0;
    std::optional<ui::detail::EmbeddedContent> last_;
};

}  // namespace web::detail
