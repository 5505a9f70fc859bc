#pragma once

class QImage;
class QWindow;

namespace host {

// The window's first frame as its background on the X server: the server paints a window's background itself
// the moment the window comes on the screen, before the program has handled the expose that follows (which a
// busy machine may give it a processor for only much later), so the window is never seen blank.
class WindowBackground {
  public:
    // Gives the window (made, not yet shown) `frame`, its pixels as the desktop shows them, as its
    // background; false (and nothing done) on a desktop other than X or for pixels of another format.
    static bool set(QWindow& window, const QImage& frame);
    // Takes the background off again, once the program draws the window itself: a later expose must not show
    // the first frame again before the program's own.
    static void clear(QWindow& window);
};

}  // namespace host
