#pragma once

#include <optional>

#include "platform/ui/detail/EmbeddedContent.h"
#include "platform/web/detail/EngineWire.h"

// A page's accessibility objects on the wire (EngineWire's Content report): their number (quint32), then each
// object in tree order: id (quint32), role (qint32), states (quint64), name, value, description (QString),
// its rectangle in points (x, y, width, height: double), its actions (QStringList) and how many objects it
// holds directly (quint32).
namespace web::detail::wire {

void writeContent(Writer& message, const ui::detail::EmbeddedContent& content);
// None when the message is cut short or its objects make no tree.
std::optional<ui::detail::EmbeddedContent> readContent(Reader& message);

}  // namespace web::detail::wire
