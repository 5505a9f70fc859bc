#pragma once

#include <string>

namespace ui {
class View;
}

namespace host {

// The texts a screen draws that no stop reads out: a label, or a picture named for the word it stands for (an
// address's 家 tag), that is no stop itself and that nothing around it, laid over it or beside it on its line
// reads (no pressable view, no heading or text read in its turn, no row the keyboard stops at whose name or
// description holds its text, nor what the reader says as it comes: an alert, a sheet, a notice, the title in
// the navigation bar). Each is a stop of its own, read in its turn by its text, so that every fact a screen
// shows (a price, a stock, a balance, a label) is heard by keys alone.
class LooseText {
  public:
    static bool isStop(const ui::View& view);
    // The view whose reading holds the text of `view`: around it, laid over it or beside it on its line (a
    // total's title beside the amount read with it); null when there is none.
    static const ui::View* carrier(const ui::View& view);
    // The title a form draws for the text field or text view `field`: a text beside it on its line, before
    // it, with its colon left out ("联系电话" before the phone's field); empty when none stands there. The
    // field is read by it (ViewRoles::name), so that the title is no stop of its own.
    static std::string fieldTitle(const ui::View& field);
};

}  // namespace host
