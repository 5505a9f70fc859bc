#pragma once

class QPaintDevice;

namespace bench {

// The one frame the bare raster window of the start-up benchmark draws: a fill and one line of Chinese text
// at 2x, drawn onto `window` (375 x 667 points), then told to the first-frame probe.
void drawBareFrame(QPaintDevice& window);

}  // namespace bench
