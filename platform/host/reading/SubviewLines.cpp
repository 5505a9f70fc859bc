#include "platform/host/reading/SubviewLines.h"

#include <algorithm>

#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRecords.h"
#include "platform/ui/views/View.h"

namespace host {

SubviewLines::SubviewLines(const ui::View& view) {
    const auto& subviews = view.subviews();
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        const ui::View& sub = *subviews[i];
        if (!ViewGeometry::isDrawn(sub)) continue;
        const ui::Rect frame = ViewGeometry::frameInWindow(sub);
        const double top = frame.y();
        const double foot = frame.y() + frame.height();
        // A frame of no height or less spans no line.
        if (!(foot >= top)) continue;
        spans_.push_back({top, foot, i, &sub});
        tallest_ = std::max(tallest_, foot - top);
    }
    std::stable_sort(spans_.begin(), spans_.end(),
                     [](const Span& a, const Span& b) { return a.top < b.top; });
}

std::vector<const ui::View*> SubviewLines::at(double y) const {
    // Only a frame whose top lies at most the tallest frame's height above `y` can reach down to it; a point
    // more is left for the rounding of a top and height added up.
    constexpr double kRounding = 1.0;
    const auto first = std::lower_bound(spans_.begin(), spans_.end(), y - tallest_ - kRounding,
                                        [](const Span& span, double top) { return span.top < top; });
    std::vector<const Span*> found;
    for (auto it = first; it != spans_.end() && it->top <= y; ++it) {
        if (!(y < it->top || y > it->foot)) found.push_back(&*it);
    }
    std::sort(found.begin(), found.end(), [](const Span* a, const Span* b) { return a->order < b->order; });
    std::vector<const ui::View*> views;
    views.reserve(found.size());
    for (const Span* span : found) views.push_back(span->view);
    return views;
}

std::vector<const ui::View*> SubviewLines::crossing(const ui::View& view, double y) {
    ViewRecord* record = ViewRecords::of(view);
    if (record == nullptr) return SubviewLines(view).at(y);
    // Laying them out may add the records of the views inside: this one stays where it is.
    if (record->lines == nullptr) record->lines = ViewRecords::hold(SubviewLines(view));
    return record->lines->at(y);
}

}  // namespace host
