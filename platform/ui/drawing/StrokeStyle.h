#pragma once

#include <vector>

namespace ui {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// How a path's outline is drawn.
struct StrokeStyle {
    double lineWidth = 1.0;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    // Miter joins longer than this many line widths (tip to inner corner) are bevelled.
    double miterLimit = 10.0;
    std::vector<double> dashPattern;  // lengths in points, drawn and skipped in turn; empty for a solid line
    double dashPhase = 0.0;
};

}  // namespace ui
