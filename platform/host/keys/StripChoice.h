#pragma once

namespace ui {
class View;
}

namespace host {

// An item of a strip, one of tabs or options beside one another of which one is chosen (a shop's shelves, an
// order list's tabs, a page's segments, the tab bar), and the choice the keyboard makes on it: Return or
// Space chooses it, whatever the strip then does (turns a page, scrolls a list, filters one), and a screen
// reader is told the item chosen, once, as a tab that shows is read ("休闲零食 已选中"), the focus staying on
// it.
class StripChoice {
  public:
    static bool isItem(const ui::View& view);
    // After the keyboard pressed `item`: where it is an item of a strip that is chosen now, the choice is
    // told.
    static void tell(const ui::View& item);
};

}  // namespace host
