/*
 * Converts UTF-8 to a QString, whose size and mid count UTF-16 units, so an emoji outside the
 * basic plane counts as two.
 */
#include "platform/ui/text/Utf16.h"

#include <QString>

namespace ui {

std::size_t Utf16::length(const std::string& utf8) {
    return static_cast<std::size_t>(QString::fromStdString(utf8).size());
}

std::string Utf16::substring(const std::string& utf8, std::size_t start, std::size_t count) {
    const QString s = QString::fromStdString(utf8);
    // Clamping first keeps a huge value from turning negative as a signed qsizetype.
    const auto from =
        static_cast<qsizetype>(std::min<std::size_t>(start, static_cast<std::size_t>(s.size())));
    return s
        .mid(from, static_cast<qsizetype>(std::min<std::size_t>(count, static_cast<std::size_t>(s.size()))))
        .toStdString();
}

}  // namespace ui
