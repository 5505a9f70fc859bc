#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ui::detail {

class EmbeddedContent;

// What an object of a content shown by other means (a web page) reads as text, from what its maker reports:
// an object holding nothing reads its name; one holding only text and links reads theirs run together (a
// paragraph with a link in its line); one holding blocks (a page of headings and paragraphs) reads each on a
// line of its own.
class EmbeddedText {
  public:
    // One line of the text and the object (an index in the content) whose line it is.
    struct Line {
        std::string text;
        std::size_t object = 0;
    };

    // The object's text line by line (none for an object that reads nothing).
    static std::vector<Line> lines(const EmbeddedContent& content, std::size_t index);
    // The object's text whole: its lines, each after a line break but the first.
    static std::string of(const EmbeddedContent& content, std::size_t index);
};

}  // namespace ui::detail
