#pragma once

class QPaintDevice;

namespace ui::detail {

// Makes sure a Qt GUI application object (a widget application) exists (fonts and images need one). Without a
// display the offscreen platform is used. Main thread only.
void ensureGui();

// A paint device of 72 dots per inch, on which one typographic point is one unit: fonts are measured on it
// and every drawing surface uses the same resolution, so measured and drawn text agree.
QPaintDevice* pointDevice();

// Dots per metre for 72 dots per inch, for images we draw into.
int pointDotsPerMeter();

}  // namespace ui::detail
