#include "app/Foundation/Widgets/ZOPTapAwayView.h"

#include <memory>
#include <utility>

ZOPTapAwayView::ZOPTapAwayView(const ui::Rect& frame, std::function<void()> away)
    : ui::Control(frame), away_(std::move(away)) {
    setBackgroundColor(ui::Color::clear());
    // The view belongs to the owner of `away`, which holds it while it shows.
    addAction(ui::TouchUpInside, [this](ui::Control&) { accessibilityPerformEscape(); });
}

bool ZOPTapAwayView::accessibilityPerformEscape() {
    if (!away_) return false;
    auto keep = weak_from_this().lock();
    const auto away = away_;
    away();
    return true;
}
