#pragma once

class QImage;
class QKeyEvent;
class QObject;
class QPaintDevice;

namespace ui::detail {

// Makes sure a Qt GUI application object (a widget application) exists (fonts and images need one) and that
// the pasteboard is the desktop's clipboard. Without a display the offscreen platform is used. Main thread
// only.
void ensureGui();
// The application object alone: the desktop clipboard is taken on by the next ensureGui(). Reading the
// clipboard asks the program that holds it (a round trip to another program), which the window need not wait
// for before it is on the desktop.
void ensureGuiApplicationOnly();

// Where the desktop's key presses and releases go first, before any event filter of the application (the
// accessibility bridge's among them) sees them; true: the gate took the key (it goes on later, or not at
// all).
using KeyGate = bool (*)(QObject* receiver, QKeyEvent* event);
void setKeyGate(KeyGate gate);

// A paint device of 72 dots per inch, on which one typographic point is one unit: fonts are measured on it
// and every drawing surface uses the same resolution, so measured and drawn text agree.
QPaintDevice* pointDevice();

// Gives an image we draw into the resolution of pointDevice(): 72 dots per inch.
void setPointResolution(QImage& image);

}  // namespace ui::detail
