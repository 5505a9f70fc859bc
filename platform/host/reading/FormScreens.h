#pragma once

#include <string>

namespace ui {
class View;
}

namespace host {

// The screens that opened as forms: the keys went straight into their first field to fill (Arrival). To a
// screen reader such a screen's content is a form named by its title, so that the title is said as the focus
// enters its fields, as a desktop dialog's is; and it stays one while the screen lives, whatever is typed.
class FormScreens {
  public:
    static void mark(const ui::View& content, std::string title);
    // The title of the form whose content `view` is; null when it is none.
    static const std::string* titleOf(const ui::View& view);
};

}  // namespace host
