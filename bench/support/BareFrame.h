#pragma once

class QPaintDevice;

namespace bench {

// The one frame the bare floors of the start-up benchmark draw: a fill and one line of Chinese text at 2x,
// drawn onto `window` (375 x 667 points), then told to the first-frame probe.
void drawBareFrame(QPaintDevice& window);

}  // namespace bench
