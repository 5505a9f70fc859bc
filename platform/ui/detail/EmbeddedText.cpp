#include "platform/ui/detail/EmbeddedText.h"

#include <QAccessible>
#include <algorithm>

#include "platform/ui/detail/EmbeddedContent.h"

namespace ui::detail {

namespace {

// What runs on in the line it is in.
bool isInline(const EmbeddedObject& object) {
    return object.role == QAccessible::StaticText || object.role == QAccessible::Link;
}

}  // namespace

std::vector<EmbeddedText::Line> EmbeddedText::lines(const EmbeddedContent& content, std::size_t index) {
    const EmbeddedObject& object = content.at(index);
    const bool inLine = std::all_of(object.children.begin(), object.children.end(),
                                    [&content](std::size_t child) { return isInline(content.at(child)); });
    std::vector<Line> found;
    if (object.children.empty() || inLine) {
        // One run of text, cut where it breaks itself.
        std::string text = object.name;
        if (!object.children.empty()) {
            text.clear();
            for (const std::size_t child : object.children) text += of(content, child);
        }
        if (text.empty()) return found;
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('\n', start);
            found.push_back({text.substr(start, end - start), index});
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return found;
    }
    for (const std::size_t child : object.children) {
        std::vector<Line> inside = lines(content, child);
        found.insert(found.end(), std::make_move_iterator(inside.begin()),
                     std::make_move_iterator(inside.end()));
    }
    return found;
}

std::string EmbeddedText::of(const EmbeddedContent& content, std::size_t index) {
    std::string text;
    bool first = true;
    for (const Line& line : lines(content, index)) {
        if (!first) text += '\n';
        text += line.text;
        first = false;
    }
    return text;
}

}  // namespace ui::detail
