/*
 * Reads and changes single edges, sizes and centres of a view's frame. Most setters go through
 * changeFrame, which copies the frame, alters one value and sets it back once. Single coordinates
 * are rounded up by ceilToPoint, except in setNoneCeilfBottom; whole origins and sizes are taken
 * as given. A value read back can therefore be larger than the one set.
 */
#include "app/Foundation/Categories/UIView+Frame.h"

#include <cmath>

namespace {

// `change` is a plain function pointer, so the lambdas passed in cannot capture; the new value
// reaches them as an argument.
void changeFrame(ui::View& view, void (*change)(ui::Rect&, double), double value) {
    ui::Rect frame = view.frame();
    change(frame, value);
    view.setFrame(frame);
}

}  // namespace

double ceilToPoint(double value) {
    // Going through float drops tiny errors of double arithmetic before rounding up: 10.000000001
    // becomes 10, not 11, while 10.2 becomes 11.
    return std::ceil(static_cast<double>(static_cast<float>(value)));
}

double left(const ui::View& view) {
    return view.frame().origin.x;
}
void setLeft(ui::View& view, double x) {
    changeFrame(
        view, [](ui::Rect& f, double v) { f.origin.x = ceilToPoint(v); }, x);
}

double top(const ui::View& view) {
    return view.frame().origin.y;
}
void setTop(ui::View& view, double y) {
    changeFrame(
        view, [](ui::Rect& f, double v) { f.origin.y = ceilToPoint(v); }, y);
}

double right(const ui::View& view) {
    return view.frame().origin.x + view.frame().size.width;
}
// Moves the view and keeps its width. The left edge is what gets rounded, so the right edge can
// land past the value: 100 with a width of 30.5 gives x = 70 and a right edge of 100.5.
void setRight(ui::View& view, double right) {
    changeFrame(
        view, [](ui::Rect& f, double v) { f.origin.x = ceilToPoint(v - f.size.width); }, right);
}

double bottom(const ui::View& view) {
    return view.frame().origin.y + view.frame().size.height;
}
void setBottom(ui::View& view, double bottom) {
    changeFrame(
        view, [](ui::Rect& f, double v) { f.origin.y = ceilToPoint(v - f.size.height); }, bottom);
}

double noneCeilfBottom(const ui::View& view) {
    return bottom(view);
}
// Hits the bottom edge without rounding: 100.5 with a height of 20 gives y = 80.5, where setBottom
// gives 81.
void setNoneCeilfBottom(ui::View& view, double bottom) {
    changeFrame(
        view, [](ui::Rect& f, double v) { f.origin.y = v - f.size.height; }, bottom);
}

double centerX(const ui::View& view) {
    return view.center().x;
}
// Rounds the centre, not the edges: a 15-point wide view centred at 50 starts at x = 42.5.
void setCenterX(ui::View& view, double x) {
    view.setCenter({ceilToPoint(x), view.center().y});
}

double centerY(const ui::View& view) {
    return view.center().y;
}
void setCenterY(ui::View& view, double y) {
    view.setCenter({view.center().x, ceilToPoint(y)});
}

double width(const ui::View& view) {
    return view.frame().size.width;
}
// The origin stays, so the right edge moves.
void setWidth(ui::View& view, double width) {
    changeFrame(
        view, [](ui::Rect& f, double v) { f.size.width = ceilToPoint(v); }, width);
}

double height(const ui::View& view) {
    return view.frame().size.height;
}
void setHeight(ui::View& view, double height) {
    changeFrame(
        view, [](ui::Rect& f, double v) { f.size.height = ceilToPoint(v); }, height);
}

ui::Point origin(const ui::View& view) {
    return view.frame().origin;
}
void setOrigin(ui::View& view, ui::Point origin) {
    ui::Rect frame = view.frame();
    frame.origin = origin;
    view.setFrame(frame);
}

ui::Size size(const ui::View& view) {
    return view.frame().size;
}
void setSize(ui::View& view, ui::Size size) {
    ui::Rect frame = view.frame();
    frame.size = size;
    view.setFrame(frame);
}

void removeAllSubviews(ui::View& view) {
    // Copy first: each removal changes the list.
    const std::vector<std::shared_ptr<ui::View>> subviews = view.subviews();
    // The copied pointers also keep each subview alive until the loop ends.
    for (const auto& subview : subviews) subview->removeFromSuperview();
}
