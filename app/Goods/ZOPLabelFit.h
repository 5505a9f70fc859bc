#pragma once

#include "platform/ui/views/Screen.h"

// Sizes a one-line label to its whole text. The view tree's sizeToFit keeps a label within its current width,
// so a label that once held a short text would cut a longer one; it is widened to the screen first.
template <class LabelType>
void sizeToFitLine(LabelType& label) {
    ui::Rect frame = label.frame();
    frame.size.width = ui::Screen::bounds().width();
    label.setFrame(frame);
    label.sizeToFit();
}
