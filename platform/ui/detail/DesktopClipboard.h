#pragma once

namespace ui::detail {

// Makes core::Pasteboard::general() the desktop's clipboard (Qt's clipboard: the desktop's under a display,
// the process's own on the offscreen platform): the text there when this is installed (read when the
// pasteboard is first asked, not before) and each text the desktop copies later become the pasteboard's,
// and each text the application copies goes to the desktop.
// Where the desktop has a primary selection (X11), core::Pasteboard::selection() is mirrored to it the same
// way. Installed once, with the GUI application; main thread only.
class DesktopClipboard {
  public:
    static void install();
};

}  // namespace ui::detail
