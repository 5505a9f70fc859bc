#pragma once

namespace host {

// The desktop's bell, as a toolkit rings it where a key is refused (a character typed where nothing takes
// it): the X server's bell on an X display, nothing where there is none (the offscreen platform of the
// tests). Each ring is counted, so that a test sees the program told the refusal.
class DesktopBell {
  public:
    static void ring();
    // How many times it rang since the program started.
    static int rings();
};

}  // namespace host
