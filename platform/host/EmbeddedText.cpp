#include "platform/host/EmbeddedText.h"

#include <QAccessible>
#include <algorithm>

#include "platform/ui/detail/EmbeddedContent.h"

namespace host {

namespace {

// What runs on in the line it is in.
bool isInline(const ui::detail::EmbeddedObject& object) {
    return object.role == QAccessible::StaticText || object.role == QAccessible::Link;
}

}  // namespace

std::string EmbeddedText::of(const ui::detail::EmbeddedContent& content, std::size_t index) {
    const ui::detail::EmbeddedObject& object = content.at(index);
    if (object.children.empty()) return object.name;
    const bool inLine = std::all_of(object.children.begin(), object.children.end(),
                                    [&content](std::size_t child) { return isInline(content.at(child)); });
    std::string text;
    for (const std::size_t child : object.children) {
        const std::string part = of(content, child);
        if (part.empty()) continue;
        if (!inLine && !text.empty()) text += '\n';
        text += part;
    }
    return text;
}

}  // namespace host
