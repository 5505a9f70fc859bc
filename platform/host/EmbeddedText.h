#pragma once

#include <cstddef>
#include <string>

namespace ui::detail {
class EmbeddedContent;
}  // namespace ui::detail

namespace host {

// What an object of a content shown by other means (a web page) reads as text, from what its maker reports:
// an object holding nothing reads its name; one holding only text and links reads theirs run together (a
// paragraph with a link in its line); one holding blocks (a page of headings and paragraphs) reads each on a
// line of its own.
class EmbeddedText {
  public:
    static std::string of(const ui::detail::EmbeddedContent& content, std::size_t index);
};

}  // namespace host
