#pragma once

namespace host {

// For start-up measurements: when the environment names a file in QV_FIRST_FRAME_FILE, the first frame a
// window draws writes the monotonic clock's time (nanoseconds, CLOCK_MONOTONIC) into it and ends the program.
// Without the variable it does nothing.
class FirstFrameProbe {
  public:
    static void frameDrawn();
};

}  // namespace host
