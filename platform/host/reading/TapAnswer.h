#pragma once

namespace ui {
class View;
}

namespace host {

// What a tap at the middle of a view's shown part does, as the window delivers it: the first view on the way
// up from what lies there that answers it (a tap recogniser of a view smaller than half the screen, an
// enabled control with actions or a switch, a text input that edits, a row whose list selects it and whose
// screen takes the selection). A control or a row that takes the touch and does nothing with it ends the way:
// a tap there does nothing. A press by the keys is that tap, so the keyboard stops only where it answers.
class TapAnswer {
  public:
    // The view that answers a tap at the middle of `view`; null when the tap does nothing.
    static const ui::View* of(const ui::View& view);
    // Whether a tap at the middle of `view` is answered as `view`: by it, or by the view around it whose tap
    // it stands for. Not when nothing answers, nor when something inside it does (that is pressed itself).
    static bool answersAsItself(const ui::View& view);
    // A view a tap recogniser of its own answers, smaller than half the screen (a row, a card, a tile; not a
    // whole screen that closes the keyboard on a tap).
    static bool isTapArea(const ui::View& view);

  private:
    // What of() answers, read afresh: a gathering of the keyboard's stops keeps it in the view's record
    // (ViewRecords).
    static const ui::View* answerNow(const ui::View& view);
};

}  // namespace host
