#include "platform/host/reading/ViewGeometry.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/reading/AccessKind.h"
#include "platform/host/reading/Cover.h"
#include "platform/host/reading/HiddenOrClear.h"
#include "platform/host/reading/ViewRecords.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

std::vector<const ui::View*> pathFromRoot(const ui::View& view) {
    std::vector<const ui::View*> path;
    for (const ui::View* v = &view; v != nullptr; v = v->superview()) path.insert(path.begin(), v);
    return path;
}

bool covers(AccessKind kind) {
    return kind == AccessKind::NavigationBar || kind == AccessKind::TabBar || kind == AccessKind::Alert ||
           kind == AccessKind::Sheet;
}

// A pop-up's backdrop: a dark, see-through view across the whole width of the window that takes the touches
// meant for what lies under it.
bool isBackdrop(const ui::View& view) {
    const ui::Window* window = view.window();
    const ui::Color colour = view.backgroundColor();
    // A black view drawn half transparent dims as a black half transparent colour does.
    const double alpha = colour.alpha() * view.alpha();
    constexpr double kDark = 0.5;
    return window != nullptr && view.isUserInteractionEnabled() && alpha > 0.0 && alpha < 1.0 &&
           std::max({colour.r(), colour.g(), colour.b()}) < kDark &&
           ViewGeometry::visibleRect(view).width() >= window->bounds().width();
}

bool isModal(const ui::View& view) {
    const AccessKind kind = ViewRoles::kind(view);
    return kind == AccessKind::Alert || kind == AccessKind::Sheet || isBackdrop(view);
}

// A cover kept from one drawing to the next: held weakly, as a view may go away between two drawings.
struct HeldCover {
    std::weak_ptr<const ui::View> view;
    bool modal = false;
};

// The drawn views of a covering kind and the modal views under `view`, in drawing order.
void collectCovers(const ui::View& view, std::vector<HeldCover>& out) {
    if (hiddenOrClear(view)) return;
    const bool modal = isModal(view);
    if (modal || covers(ViewRoles::kind(view))) out.push_back({view.weak_from_this(), modal});
    if (covers(ViewRoles::kind(view))) return;
    for (const auto& sub : view.subviews()) collectCovers(*sub, out);
}

// The covering and modal views of the window, found again only when something was drawn differently.
std::vector<Cover> coversDrawn(const ui::Window& window) {
    static const ui::Window* cachedWindow = nullptr;
    static std::uint64_t cachedGeneration = 0;
    static std::vector<HeldCover> cached;
    const std::uint64_t generation = ui::Layer::displayGeneration();
    if (cachedWindow != &window || cachedGeneration != generation) {
        cached.clear();
        collectCovers(window, cached);
        cachedWindow = &window;
        cachedGeneration = generation;
    }
    std::vector<Cover> alive;
    for (const auto& cover : cached) {
        if (auto view = cover.view.lock()) alive.push_back({std::move(view), cover.modal});
    }
    return alive;
}

// The same, found once per gathering of the keyboard's stops: drawing them or not, a gathering sees one
// window.
std::vector<Cover> coversOf(const ui::Window& window) {
    return ViewRecords::remembered(window, &ViewRecord::covers, [&] { return coversDrawn(window); });
}

// The first of the covers in front of the middle of the drawn part of `view`: a bar, alert or action sheet,
// or
// (`modal`) an alert, action sheet or pop-up's backdrop.
const ui::View* coverOver(const ui::View& view, bool modal) {
    const ui::Rect visible = ViewGeometry::visibleRect(view);
    if (visible.isEmpty()) return nullptr;
    const ui::Point middle = visible.center();
    for (const auto& [cover, isModal] : coversOf(*view.window())) {
        const bool wanted = modal ? isModal : covers(ViewRoles::kind(*cover));
        if (wanted && !view.isDescendantOf(cover.get()) && ViewGeometry::isInFront(*cover, view) &&
            ViewGeometry::visibleRect(*cover).contains(middle)) {
            return cover.get();
        }
    }
    return nullptr;
}

// The drawn controls a finger presses in `view` and what it holds, outside the bars (taken away on their
// own), alerts and sheets.
void collectControls(const ui::View& view, std::vector<const ui::View*>& out) {
    if (hiddenOrClear(view) || !view.isUserInteractionEnabled()) return;
    const AccessKind kind = ViewRoles::kind(view);
    if (covers(kind)) return;
    if (ViewRoles::isPressable(view)) {
        out.push_back(&view);
        return;
    }
    for (const auto& sub : view.subviews()) collectControls(*sub, out);
}

// The controls laid over `view`: in the views drawn after it or after a view around it.
std::vector<const ui::View*> controlsOver(const ui::View& view) {
    std::vector<const ui::View*> out;
    for (const ui::View* v = &view; v->superview() != nullptr; v = v->superview()) {
        const auto& siblings = v->superview()->subviews();
        auto at =
            std::find_if(siblings.begin(), siblings.end(), [v](const auto& sub) { return sub.get() == v; });
        if (at == siblings.end()) continue;
        for (++at; at != siblings.end(); ++at) collectControls(**at, out);
    }
    return out;
}

// `rect` less what the controls laid over `view` at its top or its foot hide of it: each that reaches that
// edge, beside the rect, and is no taller than half of it (a pop-up's whole pane lies over, not at an edge).
ui::Rect outsideLaidOver(const ui::View& view, const ui::Rect& rect) {
    constexpr double kEdge = 1.0;
    double top = rect.minY();
    double bottom = rect.maxY();
    for (const ui::View* control : controlsOver(view)) {
        const ui::Rect shown = ViewGeometry::visibleRect(*control);
        if (shown.isEmpty() || shown.maxX() <= rect.minX() || shown.minX() >= rect.maxX() ||
            shown.height() > rect.height() / 2.0)
            continue;
        if (shown.maxY() >= rect.maxY() - kEdge && shown.minY() < rect.maxY()) {
            bottom = std::min(bottom, shown.minY());
        } else if (shown.minY() <= rect.minY() + kEdge && shown.maxY() > rect.minY()) {
            top = std::max(top, shown.maxY());
        }
    }
    return {rect.x(), top, rect.width(), std::max(0.0, bottom - top)};
}

}  // namespace

ui::Rect ViewGeometry::frameInWindow(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::frame,
                                   [&] { return view.convertRectTo(view.bounds(), nullptr); });
}

ui::ScrollView* ViewGeometry::scrollerAround(const ui::View& view) {
    for (ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (auto* scroller = dynamic_cast<ui::ScrollView*>(v)) return scroller;
    }
    return nullptr;
}

ui::Rect ViewGeometry::frameInContent(const ui::View& view, const ui::ScrollView& scroller) {
    ui::Rect rect = view.convertRectTo(view.bounds(), &scroller);
    for (const ui::View* v = &view; v != nullptr; v = v->superview()) {
        if (v->superview() != &scroller) continue;
        const ui::Rect resting = scroller.restingFrame(*v);
        rect = rect.offsetBy(resting.x() - v->frame().x(), resting.y() - v->frame().y());
        break;
    }
    return rect;
}

ui::Rect ViewGeometry::visibleRect(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::visible, [&] {
        const ui::Window* window = view.window();
        if (window == nullptr) return ui::Rect{};
        const ui::Rect rect = unclippedRect(view).intersection(window->bounds());
        return rect.isEmpty() ? ui::Rect{} : rect;
    });
}

ui::Rect ViewGeometry::unclippedRect(const ui::View& view) {
    ui::Rect rect = frameInWindow(view);
    for (const ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (v->clipsToBounds()) rect = rect.intersection(frameInWindow(*v));
    }
    return rect.isEmpty() ? ui::Rect{} : rect;
}

bool ViewGeometry::isDrawn(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::drawn, [&] {
        if (view.window() == nullptr) return false;
        for (const ui::View* v = &view; v != nullptr; v = v->superview()) {
            if (hiddenOrClear(*v)) return false;
        }
        return true;
    });
}

bool ViewGeometry::isOnWindowOrCarried(const ui::View& view) {
    const ui::Window* window = view.window();
    if (window == nullptr) return false;
    if (!visibleRect(view).isEmpty()) return true;
    for (const ui::View* around = view.superview(); around != nullptr; around = around->superview()) {
        if (dynamic_cast<const ui::ScrollView*>(around) != nullptr) return true;
        // What lies in a sheet or an alert leaves the window only with it, as it slides in or away.
        const AccessKind kind = ViewRoles::kind(*around);
        if (kind == AccessKind::Sheet || kind == AccessKind::Alert) return true;
        if (ui::ViewController::owning(around) != nullptr &&
            !window->bounds().contains(frameInWindow(*around)))
            return true;
    }
    return false;
}

bool ViewGeometry::isInSight(const ui::View& view) {
    return isDrawn(view) && !visibleRect(view).isEmpty() && coveringView(view) == nullptr;
}

const ui::View* ViewGeometry::coveringView(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::cover, [&] { return coverOver(view, false); });
}

ui::Rect ViewGeometry::outsideBars(const ui::View& view, const ui::Rect& rect) {
    if (view.window() == nullptr || rect.isEmpty()) return rect;
    double top = rect.minY();
    double bottom = rect.maxY();
    for (const auto& [cover, modal] : coversOf(*view.window())) {
        const AccessKind kind = ViewRoles::kind(*cover);
        if ((kind != AccessKind::NavigationBar && kind != AccessKind::TabBar) ||
            view.isDescendantOf(cover.get()) || !isInFront(*cover, view))
            continue;
        const ui::Rect bar = visibleRect(*cover);
        if (bar.isEmpty() || bar.maxX() <= rect.minX() || bar.minX() >= rect.maxX()) continue;
        if (bar.center().y <= rect.center().y) {
            top = std::max(top, bar.maxY());
        } else {
            bottom = std::min(bottom, bar.minY());
        }
    }
    return outsideLaidOver(view, {rect.x(), top, rect.width(), std::max(0.0, bottom - top)});
}

const ui::View* ViewGeometry::modalViewOver(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::modalOver, [&] { return coverOver(view, true); });
}

ui::View* ViewGeometry::modalInFront(const ui::Window& window) {
    const auto covers = coversOf(window);
    for (auto it = covers.rbegin(); it != covers.rend(); ++it) {
        const AccessKind kind = ViewRoles::kind(*it->view);
        if ((kind == AccessKind::Alert || kind == AccessKind::Sheet) && isDrawn(*it->view) &&
            !visibleRect(*it->view).isEmpty())
            return const_cast<ui::View*>(it->view.get());
    }
    return nullptr;
}

bool ViewGeometry::isOutOfReach(const ui::View& view) {
    const ui::ScrollView* scroll = scrollerAround(view);
    if (scroll == nullptr) return false;
    // Every part of the content that some offset in the scroll view's range shows: along a way it does not
    // move (a strip that moves only sideways, its content's height left at nothing), what it shows at its one
    // offset.
    const ui::Point low = scroll->minimumContentOffset();
    const ui::Point high = scroll->maximumContentOffset();
    const ui::Size shown = scroll->bounds().size;
    const ui::Rect scrollable{low.x, low.y, high.x - low.x + shown.width, high.y - low.y + shown.height};
    const ui::Rect frame = view.convertRectTo(view.bounds(), scroll);
    return !frame.intersects(scrollable) && !frame.intersects(scroll->bounds());
}

ui::Rect ViewGeometry::fullTextRect(const ui::View& view) {
    const ui::Rect frame = frameInWindow(view);
    const auto* label = dynamic_cast<const ui::Label*>(&view);
    if (label == nullptr) return frame;
    constexpr double kUnbounded = 1e6;
    const double scale = view.bounds().width() > 0 ? frame.width() / view.bounds().width() : 1.0;
    if (label->numberOfLines() == 1) {
        const ui::Size needed = label->sizeThatFits({kUnbounded, kUnbounded});
        return {frame.origin,
                ui::Size{needed.width * scale, std::min(frame.height(), needed.height * scale)}};
    }
    const ui::Size needed = label->sizeThatFits({view.bounds().width(), kUnbounded});
    return {frame.origin, ui::Size{frame.width(), needed.height * scale}};
}

bool ViewGeometry::isReachable(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::reachable, [&] {
        ui::Window* window = view.window();
        const ui::Rect shown = visibleRect(view);
        if (window == nullptr || shown.isEmpty()) return false;
        const ui::View* hit = window->hitTest(shown.center(), nullptr);
        return hit != nullptr && (hit == &view || hit->isDescendantOf(&view) || view.isDescendantOf(hit));
    });
}

bool ViewGeometry::isInFront(const ui::View& front, const ui::View& back) {
    const auto a = pathFromRoot(front);
    const auto b = pathFromRoot(back);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == 0) return false;
    // One holds the other: what is inside is drawn above.
    if (i == a.size() || i == b.size()) return i == b.size();
    for (const auto& sub : a[i - 1]->subviews()) {
        if (sub.get() == a[i]) return false;
        if (sub.get() == b[i]) return true;
    }
    return false;
}

}  // namespace host
