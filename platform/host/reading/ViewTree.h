#pragma once

#include <vector>

namespace ui {
class View;
}

namespace host {

// The tree a screen reader walks: the views that are objects of their own (ViewRoles::kind not None), each
// holding the objects found inside it, in drawing order, through the views that are not objects. Hidden and
// transparent views and what they hold are left out, as the phone leaves them out, and so is what lies under
// an alert, an action sheet or a pop-up's backdrop (ViewGeometry::modalViewOver), as the phone's reader
// leaves out what a modal view hides, and what no scrolling brings into view (ViewGeometry::isOutOfReach: a
// pull-to-refresh header before it is pulled), which would count among a list's items. An item (a goods
// tile) holds the controls it offers; its texts and pictures are its name (ViewRoles::readByItem).
class ViewTree {
  public:
    // The objects directly inside `view` (nothing inside a leaf).
    static std::vector<ui::View*> children(const ui::View& view);
    // The object that holds `view`: null when the window does.
    static ui::View* container(const ui::View& view);
    // Whether `view` is an object of the tree now: an object kind, drawn, not inside a leaf and neither it
    // nor the objects holding it under a modal view or out of reach; exactly the objects reached from the
    // window through children().
    static bool isObject(const ui::View& view);
};

}  // namespace host
