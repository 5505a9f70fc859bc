#pragma once

#include <string>

#include "platform/host/reading/AccessKind.h"

namespace ui {
class PageControl;
class View;
}  // namespace ui

namespace host {

// How a screen reader reads one view of the tree: its kind (from the view's class, as the phone's views are
// accessibility elements of their own, or from its accessibility traits), its name (the accessibility label
// where it has one, else its visible text; never a picture's file name), its value, its description and its
// states.
class ViewRoles {
  public:
    static AccessKind kind(const ui::View& view);
    // Kinds whose inside is theirs alone (a button's title label, a text field's placeholder): they have no
    // objects inside.
    static bool isLeaf(AccessKind kind);
    // A table or collection view: its rows are the cells it holds for what shows.
    static bool holdsRows(const ui::View& view);
    // The page dots that count the pages of `strip`, a scroll view that pages: dots of two pages or more
    // beside it. Null when it is none or none stand beside it.
    static const ui::PageControl* pageDots(const ui::View& strip);
    static std::string name(const ui::View& view);
    // What a text field or text view holds (a secret one as dots).
    static std::string value(const ui::View& view);
    // A text field for a secret (a password): its value is read as dots.
    static bool isSecret(const ui::View& view);
    // An alert's message; what a view tells beside its name: kShownTab for the tab that shows, before its
    // accessibility value; a page's place among its strip's pages; its accessibility value (an unread count,
    // a stepper's count), else, for a button named by its accessibility label that a row lays its texts and
    // pictures over, what they show (the place or the label chosen for the row).
    static std::string description(const ui::View& view);
    static constexpr const char* kShownTab = "已选中";
    // Whether the view takes a press: enabled controls, buttons of sheets, bars and tabs, cells (not a cell
    // whose texts all lie in what is pressed inside it, nor one without text that only holds controls: they
    // are pressed, not it), a small view its own tap answers that writes what it is in labels (read as one
    // button by them, as a row is), and views a tap recogniser of a small view around them answers.
    static bool isPressable(const ui::View& view);
    // The item (AccessKind::Item: a goods tile, a card) that holds `view`; null when none does.
    static const ui::View* itemAround(const ui::View& view);
    // A text or a picture inside an item that the item reads in its name, not pressed on its own: no object
    // of its own, as the labels of a button are none.
    static bool readByItem(const ui::View& view);
    // Whether the view answers a press (an enabled control, a label not greyed out).
    static bool isEnabled(const ui::View& view);
    // Whether it is read as available: it answers, and its screen does not show it greyed out.
    static bool looksEnabled(const ui::View& view);
    // Chosen now: by its traits, or its control's, tab's or row's own selected state.
    static bool isSelected(const ui::View& view);
    // Ticked on and off (a switch, a check box, one option of several), checked when on or chosen.
    static bool isCheckable(const ui::View& view);
    static bool isChecked(const ui::View& view);
    // A control its screen shows greyed out (it does not answer, or its traits say it does not act) that has
    // a name: the keyboard stops at it, and it is read by its name, why it does not act where it says so (its
    // description: 已抢光, a daily limit) and as unavailable; Return and Space do nothing there.
    static bool isGreyed(const ui::View& view);
    // Whether the keyboard stops at the view: it is pressed, it is adjusted, it is a heading or a text that
    // sums the screen up (traits), or a greyed control, so that a screen reader reads it in its turn.
    static bool isReadingStop(const ui::View& view);
    // A value that the arrows set a step up or down (AccessibilityTraitAdjustable), while it is enabled.
    static bool isAdjustable(const ui::View& view);
    // A heading or a text that sums the screen up (traits), read in the keyboard's turn though nothing is
    // pressed there.
    static bool isReadInTurn(const ui::View& view);

  private:
    // What the functions of the same names answer, read afresh from the view: a gathering of the keyboard's
    // stops keeps each in the view's record (ViewRecords), asking it once.
    static AccessKind kindNow(const ui::View& view);
    static std::string nameNow(const ui::View& view);
    static std::string valueNow(const ui::View& view);
    static std::string descriptionNow(const ui::View& view);
    static bool isPressableNow(const ui::View& view);
};

}  // namespace host
