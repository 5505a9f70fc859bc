#pragma once

#include <string>

#include "platform/host/AccessKind.h"

namespace ui {
class View;
}

namespace host {

// How a screen reader reads one view of the tree: its kind (from the view's class, as the phone's views are
// accessibility elements of their own), its name (the accessibility label where it has one, else its visible
// text), its value and its description.
class ViewRoles {
  public:
    static AccessKind kind(const ui::View& view);
    // Kinds whose inside is theirs alone (a button's title label, a text field's placeholder): they have no
    // objects inside.
    static bool isLeaf(AccessKind kind);
    static std::string name(const ui::View& view);
    // What a text field or text view holds (a secret one as dots).
    static std::string value(const ui::View& view);
    // A text field for a secret (a password): its value is read as dots.
    static bool isSecret(const ui::View& view);
    // An alert's message.
    static std::string description(const ui::View& view);
    // Whether the view takes a press: enabled controls, buttons of sheets, bars and tabs, cells (not a cell
    // without text that only holds controls: they are pressed, not it), and views a tap recogniser of a small
    // view around them answers.
    static bool isPressable(const ui::View& view);
    static bool isEnabled(const ui::View& view);
    static bool isSelected(const ui::View& view);
    static bool isChecked(const ui::View& view);
};

}  // namespace host
