#include "platform/host/keys/ViewActions.h"

#include <algorithm>
#include <cmath>

#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

ui::TextInput* textInput(ui::View& view) {
    if (auto* field = dynamic_cast<ui::TextField*>(&view)) return field;
    if (auto* area = dynamic_cast<ui::TextView*>(&view)) return area;
    return nullptr;
}

// The offset of a paging scroll view that shows the whole page holding `point` (in window coordinates),
// along the directions it pages in; `offset` elsewhere.
ui::Point wholePage(const ui::ScrollView& scroller, ui::Point point, ui::Point offset) {
    const ui::Size page = scroller.bounds().size;
    const ui::Rect area = ViewGeometry::frameInWindow(scroller);
    const ui::Point low = scroller.minimumContentOffset();
    const ui::Point high = scroller.maximumContentOffset();
    if (page.width > 0 && high.x > low.x) {
        const double x =
            std::floor((point.x - area.x() + scroller.contentOffset().x) / page.width) * page.width;
        offset.x = std::clamp(x, low.x, high.x);
    }
    if (page.height > 0 && high.y > low.y) {
        const double y =
            std::floor((point.y - area.y() + scroller.contentOffset().y) / page.height) * page.height;
        offset.y = std::clamp(y, low.y, high.y);
    }
    return offset;
}

// Moves `scroller` so that `rect` (in window coordinates) lies inside its shown part, within its range:
// inside its insets and out from under the bars in front of it.
bool bringInto(ui::ScrollView& scroller, const ui::Rect& rect) {
    const ui::Rect shown = ViewGeometry::outsideBars(
        scroller, ViewGeometry::frameInWindow(scroller).inset(scroller.contentInset()));
    ui::Point offset = scroller.contentOffset();
    if (rect.maxY() > shown.maxY())
        offset.y += std::min(rect.maxY() - shown.maxY(), rect.minY() - shown.minY());
    if (rect.minY() < shown.minY()) offset.y -= shown.minY() - rect.minY();
    if (rect.maxX() > shown.maxX())
        offset.x += std::min(rect.maxX() - shown.maxX(), rect.minX() - shown.minX());
    if (rect.minX() < shown.minX()) offset.x -= shown.minX() - rect.minX();
    const ui::Point low = scroller.minimumContentOffset();
    const ui::Point high = scroller.maximumContentOffset();
    offset.x = std::clamp(offset.x, low.x, std::max(low.x, high.x));
    offset.y = std::clamp(offset.y, low.y, std::max(low.y, high.y));
    if (scroller.isPagingEnabled()) offset = wholePage(scroller, rect.center(), offset);
    if (offset == scroller.contentOffset()) return false;
    scroller.setContentOffset(offset, false);
    scroller.layoutIfNeeded();
    return true;
}

}  // namespace

bool ViewActions::press(ui::View& view) {
    ui::Window* window = view.window();
    if (window == nullptr || window->isTouchDown()) return false;
    // The point is taken where the view lies once laid out: a layout still to come (a row above it that grew)
    // would move the view from under a point taken before it, and the tap would land on what came there.
    window->layoutIfNeeded();
    const ui::Rect visible = ViewGeometry::visibleRect(view);
    if (visible.isEmpty() || !ViewRoles::isEnabled(view) || !ViewGeometry::isReachable(view)) return false;
    const ui::Point at = visible.center();
    if (!window->sendTouch(ui::TouchPhase::Began, at)) return false;
    window->sendTouch(ui::TouchPhase::Ended, at);
    return true;
}

bool ViewActions::focus(ui::View& view) {
    return textInput(view) != nullptr && view.window() != nullptr &&
           (view.isFirstResponder() || view.becomeFirstResponder());
}

bool ViewActions::scroll(ui::View& view, Direction direction, Extent extent) {
    auto* scroller = dynamic_cast<ui::ScrollView*>(&view);
    if (scroller == nullptr || !scroller->isScrollEnabled()) return false;
    const ui::Size page = scroller->bounds().size;
    // A paging scroll view moves by whole pages; another by most of what it shows, keeping a little in view,
    // or by a wheel's notch.
    ui::Size step{page.width * 0.8, page.height * 0.8};
    if (scroller->isPagingEnabled()) {
        step = page;
    } else if (extent == Extent::Line) {
        step = {ui::ScrollView::kWheelNotch, ui::ScrollView::kWheelNotch};
    }
    if (extent == Extent::End) {
        const ui::Size content = scroller->contentSize();
        step = {content.width + page.width, content.height + page.height};
    }
    ui::Rect target{scroller->contentOffset(), page};
    switch (direction) {
        case Direction::Up:
            target.origin.y -= step.height;
            break;
        case Direction::Down:
            target.origin.y += step.height;
            break;
        case Direction::Left:
            target.origin.x -= step.width;
            break;
        case Direction::Right:
            target.origin.x += step.width;
            break;
    }
    if (scroller->isPagingEnabled() && page.width > 0 && page.height > 0) {
        target.origin = {std::round(target.x() / page.width) * page.width,
                         std::round(target.y() / page.height) * page.height};
    }
    const ui::Point low = scroller->minimumContentOffset();
    const ui::Point high = scroller->maximumContentOffset();
    ui::Point offset{std::clamp(target.x(), low.x, std::max(low.x, high.x)),
                     std::clamp(target.y(), low.y, std::max(low.y, high.y))};
    if (offset == scroller->contentOffset()) return false;
    scroller->setContentOffset(offset, false);
    // The scroll ends as a swipe ends, and the scroll view's owner hears of it: a picker's wheel chooses the
    // row it stopped at, a pager its page.
    if (ui::ScrollViewDelegate* delegate = scroller->delegate())
        delegate->scrollViewDidEndDecelerating(*scroller);
    return true;
}

bool ViewActions::showOnScreen(ui::View& view) {
    bool moved = false;
    for (ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (auto* scroller = dynamic_cast<ui::ScrollView*>(v); scroller && scroller->isScrollEnabled()) {
            // Where the view rests in the content: a header pinned over the rows is brought to its own place.
            const ui::Rect content = ViewGeometry::frameInContent(view, *scroller);
            const ui::Rect area = ViewGeometry::frameInWindow(*scroller);
            const ui::Point offset = scroller->contentOffset();
            moved = bringInto(*scroller, content.offsetBy(area.x() - offset.x, area.y() - offset.y)) || moved;
        }
    }
    return moved;
}

bool ViewActions::showRect(ui::View& view, const ui::Rect& rect) {
    auto* scroller = dynamic_cast<ui::ScrollView*>(&view);
    return scroller != nullptr && scroller->isScrollEnabled() && !rect.isEmpty() &&
           bringInto(*scroller, rect);
}

bool ViewActions::setText(ui::View& view, const std::string& text) {
    ui::TextInput* input = textInput(view);
    if (input == nullptr || !focus(view)) return false;
    ui::Window* window = view.window();
    const auto* field = dynamic_cast<const ui::TextField*>(&view);
    const std::string& current = field ? field->text() : dynamic_cast<const ui::TextView&>(view).text();
    input->setSelectedRange({0, ui::Utf16::length(current)});
    if (!current.empty()) window->sendDeleteBackward();
    return text.empty() || window->sendText(text);
}

}  // namespace host
