#pragma once

#include <QImage>

namespace host {

// Puts `frame` into the window's pixels `target` as painting it over black would, where both are 32-bit
// images of one size and `frame` is premultiplied: a premultiplied colour over black is the colour itself,
// made opaque, so the rows are copied on the calling thread. (Qt's painter hands a large image's blending to
// a pool of threads, which it starts on the first frame.) False, with `target` untouched, for any other pair.
bool copyOverBlack(const QImage& frame, QImage& target);

}  // namespace host
