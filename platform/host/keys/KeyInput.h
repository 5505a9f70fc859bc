#pragma once

class QKeyEvent;
class QWindow;

namespace ui {
class Window;
}

namespace host {

// What the desktop's keys do in the window. In a text input: typing, the caret and selection keys (arrows,
// Home/End, Ctrl with them by word or to the text's ends, Shift to select), Ctrl+A/C/X/V, Backspace and
// Delete, and Return as the phone's return key. Everywhere: Tab and Shift+Tab move the focus (KeyFocus);
// Return or Space presses the focused button (a field read as one too); a character typed where nothing
// takes typing (a button, a text, a row) rings the desktop's bell and goes nowhere; the arrows set an
// adjustable view with the focus a step up (Right, Up) or down (Left, Down) (Adjusting), move the focus along
// a strip's tabs (Left, Right), a group of options, a table's rows (Up, Down) and the buttons of a sheet in
// front (Up, Down); elsewhere they, Page Up and Down, Home and End turn a wheel or move the list or pager the
// focus is in (KeyScrolling); Return answers an alert with its default button; Escape goes back (an alert's
// cancel, a sheet's cancel, the screen's way back); Ctrl+W closes the window and Ctrl+Q quits, both as the
// window's close button stops the program.
class KeyInput {
  public:
    // Returns whether the key did something.
    static bool handle(QWindow& hostWindow, ui::Window& window, const QKeyEvent& event);
    // The answers Return and Escape give where no input or button takes them, from the alert or sheet in
    // front when one is: Return its default answer (an alert's, never a button that throws work away) or the
    // rows shown on a picker's wheel taken (PickerViewDelegate::pickerViewShouldReturn); Escape its cancel
    // button or its escape gesture. False when nothing answers.
    static bool answerDefault(ui::Window& window);
    static bool goBack(ui::Window& window);
};

}  // namespace host
