/*
 * Lays out one button per title and moves a bar under the selected one. Taps and outside callers
 * go through setSelectedIndex(), which calls select() for the visible change and then tells the
 * delegate. The constructor calls select() directly, so the first choice is made without animation
 * or report. tabs_ and titles_ share their indexes.
 */
#include "app/Location/ZOPMapTabView.h"

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/views/Accessibility.h"

namespace {

const ui::Color kYellow = theme::yellow();

}  // namespace

ZOPMapTabView::ZOPMapTabView(const ui::Rect& frame, std::vector<std::string> titles)
    : ui::View(frame), titles_(std::move(titles)) {
    setBackgroundColor(ui::Color::white());
    const double width = tabWidth();
    const double height = frame.height();
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        auto tab = std::make_shared<ui::Button>(ui::Rect(width * static_cast<double>(i), 0, width, height));
        tab->setTitle(titles_[i]);
        tab->titleLabel().setFont(theme::font(13));
        tab->setTitleColor(theme::darkText());
        tab->setTitleColor(kYellow, ui::Selected);
        tab->setTag(static_cast<std::int64_t>(i));
        ui::setAccessibilityTraits(*tab, ui::AccessibilityTraitOption);
        tab->addAction(ui::TouchUpInside, [this, i](auto&&...) { setSelectedIndex(i); });
        addSubview(tab);
        tabs_.push_back(tab);
    }
    auto hairline =
        std::make_shared<ui::View>(ui::Rect(0, height - theme::kHairline, frame.width(), theme::kHairline));
    hairline->setBackgroundColor(kYellow);
    addSubview(hairline);
    // Added after the hairline, so the thicker bar is drawn over it where they overlap at the
    // bottom edge.
    indicator_ = std::make_shared<ui::View>(ui::Rect(0, height - kIndicatorHeight, width, kIndicatorHeight));
    indicator_->setBackgroundColor(kYellow);
    addSubview(indicator_);
    // Must come after indicator_ is made, because select() moves it. With no titles the call does
    // nothing and selectedIndex_ stays kNoSelection.
    select(0, false);
}

double ZOPMapTabView::tabWidth() const {
    // The check avoids a division by zero. Four titles in a width of 320 give 80 each, so index 2
    // puts the bar at x = 160.
    return titles_.empty() ? 0.0 : frame().width() / static_cast<double>(titles_.size());
}

void ZOPMapTabView::select(std::size_t index, bool animated) {
    if (index >= tabs_.size()) return;
    // kNoSelection lies past the last tab, so the first choice has nothing to deselect.
    // Deselecting comes before selecting so that choosing the same tab again leaves it selected.
    if (selectedIndex_ < tabs_.size()) tabs_[selectedIndex_]->setSelected(false);
    selectedIndex_ = index;
    tabs_[index]->setSelected(true);
    const double x = tabWidth() * static_cast<double>(index);
    auto slide = [this, x] {
        ui::Rect place = indicator_->frame();
        indicator_->setFrame(ui::Rect(x, place.y(), place.width(), place.height()));
    };
    if (animated) {
        ui::ViewAnimation::animate(kSlideDuration, slide);
    } else {
        slide();
    }
}

void ZOPMapTabView::setSelectedIndex(std::size_t index) {
    if (index >= tabs_.size()) return;
    select(index, true);
    // Called after the state has changed, so a delegate that asks selectedIndex() gets the new
    // tab.
    if (delegate_) delegate_->ZOPMapTabDidSelectAtIndex(static_cast<std::int64_t>(index));
}
