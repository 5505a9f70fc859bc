/*
 * Builds a row of title buttons with a sliding underline, and an arrow that swaps the row for a
 * grid of the same titles. updateData() needs the titles and the line colour set first; it fills
 * items_ and itemsWidth_, which share their index with itemTitles_. A tap on a title or a grid
 * entry goes out to the delegate, and the underline and scroll position move only when
 * setCurrentItemIndex() is called in return. The arrow works the same way: functionButtonPressed()
 * flips popItemMenu_ and tells the delegate, which is expected to resize the bar and then call
 * refresh() to run the animations.
 */
#include "app/Foundation/Widgets/SCNavTabBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

double screenWidth() {
    return ui::Screen::bounds().width();
}

}  // namespace

SCNavTabBar::SCNavTabBar(const ui::Rect& frame, bool showArrowButton)
    : ui::View(frame), showArrowButton_(showArrowButton) {
    initConfig();
}

SCNavTabBar::~SCNavTabBar() = default;

// The arrow takes its 44 points from the right end: on a 320-point screen the strip is 276 wide
// with it and 320 without.
double SCNavTabBar::stripWidth() const {
    return showArrowButton_ ? screenWidth() - kArrowWidth : screenWidth();
}

void SCNavTabBar::initConfig() {
    arrowImage_ = ui::Image::named(kArrowImageName);
    const double width = stripWidth();
    if (showArrowButton_) {
        arrowButton_ = std::make_shared<ui::ImageView>(ui::Rect(width, 0, kArrowWidth, kBarHeight));
        arrowButton_->layer().setShadowColor(ui::Color::lightGray());
        arrowButton_->setImage(arrowImage_);
        arrowButton_->setUserInteractionEnabled(true);
        ui::setAccessibilityLabel(*arrowButton_, texts::allCategories);
        ui::setAccessibilityTraits(*arrowButton_, ui::AccessibilityTraitButton);
        arrowButton_->layer().setShadowRadius(kArrowShadow);
        arrowButton_->layer().setShadowOpacity(kArrowShadow);
        arrowButton_->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
                // Acting on the Ended state alone makes one tap flip the grid once, whatever other
                // states the recognizer reports.
                if (tap.state() == ui::GestureState::Ended) functionButtonPressed();
            }));
        addSubview(arrowButton_);
    }
    navgationTabBar_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, width, kBarHeight));
    navgationTabBar_->setShowsHorizontalScrollIndicator(false);
    navgationTabBar_->setScrollsToTop(false);
    navgationTabBar_->setBackgroundColor(ui::Color::white());
    addSubview(navgationTabBar_);
}

void SCNavTabBar::setArrowImage(const ui::Image& image) {
    if (!image.isEmpty()) arrowImage_ = image;
    if (arrowButton_) arrowButton_->setImage(arrowImage_);
}

// Up to four titles get equal shares of the screen, not of the strip: four on a 320-point screen
// are 80 each, 320 in all, so beside an arrow they overrun the 276-point strip and it scrolls. An
// empty list gives an empty result, and the division is not reached.
std::vector<double> SCNavTabBar::getButtonsWidthWithTitles(const std::vector<std::string>& titles) {
    std::vector<double> widths;
    widths.reserve(titles.size());
    if (titles.size() > kMaxSharedTitles) {
        for (const std::string& title : titles) {
            widths.push_back(static_cast<float>(SCPopView::titleWidth(title) + kTitlePadding));
        }
    } else {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            widths.push_back(screenWidth() / static_cast<double>(titles.size()));
        }
    }
    return widths;
}

void SCNavTabBar::updateData() {
    if (arrowButton_) arrowButton_->setBackgroundColor(backgroundColor());
    itemsWidth_ = getButtonsWidthWithTitles(itemTitles_);
    // With no titles there is nothing to build, and the steps below read the first width, so they
    // must not run on an empty list.
    if (itemsWidth_.empty()) return;
    const double contentWidth = contentWidthAndAddNavTabBarItemsWithButtonsWidth(itemsWidth_);
    // A content height of 0 leaves the strip only its horizontal way to scroll.
    navgationTabBar_->setContentSize(ui::Size(contentWidth, 0));
}

// Places the buttons edge to edge by adding up the widths and returns the total for the content
// size: widths of 80, 80 and 80 start at 0, 80 and 160 and return 240. The widths must not be
// empty, because the underline is sized from the first one.
double SCNavTabBar::contentWidthAndAddNavTabBarItemsWithButtonsWidth(const std::vector<double>& widths) {
    double x = 0;
    for (std::size_t i = 0; i < itemTitles_.size() && i < widths.size(); ++i) {
        auto button = std::make_shared<ui::Button>(ui::Rect(x, 0, widths[i], kBarHeight));
        button->setTitle(itemTitles_[i]);
        button->setTitleColor(theme::darkText());
        if (lineColor_) button->setTitleColor(*lineColor_, ui::Selected);
        button->titleLabel().setFont(theme::font(kTitleFontSize));
        // One tab of the strip: read as chosen while its page shows.
        ui::setAccessibilityTraits(*button, ui::AccessibilityTraitOption);
        // The handler is kept by the button itself, so it holds a plain pointer; a shared one
        // would make the button own itself and never be freed.
        ui::Button* raw = button.get();
        button->addTarget(this, ui::TouchUpInside, [this, raw](ui::Control&) { itemPressed(*raw); });
        navgationTabBar_->addSubview(button);
        // Each separator sits on the left edge of its button, so the first title has none. It is
        // 44 - 2 * 4 = 36 points high and ignores touches, leaving them to the button beneath.
        if (i > 0) {
            auto separator = lineWithHeight(kBarHeight - 2 * kSeparatorInset, theme::hairline());
            ui::Rect frame = separator->frame();
            frame.origin = ui::Point(0, kSeparatorInset);
            separator->setFrame(frame);
            separator->setUserInteractionEnabled(false);
            button->addSubview(separator);
        }
        items_.push_back(button);
        x += widths[i];
    }
    showLineWithButtonWidth(widths.front());
    return x;
}

// Under a first title 80 points wide the line starts at x = 15, y = 43 and is 80 - 2 * 15 = 50
// wide. The first button is selected here to match the initial currentItemIndex_ of 0.
void SCNavTabBar::showLineWithButtonWidth(double width) {
    line_ = std::make_shared<ui::View>(ui::Rect(kLineInset, kBarHeight - 1, width - 2 * kLineInset, 1));
    line_->setBackgroundColor(lineColor_.value_or(theme::tabStripLine()));
    navgationTabBar_->addSubview(line_);
    if (!items_.empty()) items_.front()->setSelected(true);
}

// Finds the button by its address, since buttons carry no index, and updates every selected state
// in the same pass. currentItemIndex_ and the underline stay as they are until
// setCurrentItemIndex() is called; a button that is not in items_ is not reported.
void SCNavTabBar::itemPressed(const ui::Button& button) {
    std::int64_t index = -1;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const bool tapped = items_[i].get() == &button;
        items_[i]->setSelected(tapped);
        if (tapped) index = static_cast<std::int64_t>(i);
    }
    if (index >= 0 && delegate_ != nullptr) delegate_->itemDidSelectedWithIndex(index);
}

void SCNavTabBar::setCurrentItemIndex(std::int64_t index) {
    const auto count = static_cast<std::int64_t>(items_.size());
    // The stored index can be out of range, because the next step keeps whatever it is given and
    // updateData() may not have filled items_ yet.
    if (currentItemIndex_ >= 0 && currentItemIndex_ < count) {
        items_[static_cast<std::size_t>(currentItemIndex_)]->setSelected(false);
    }
    currentItemIndex_ = index;
    // For an index out of range the old title is already deselected and the new index stored, but
    // the strip and the underline stay where they are.
    if (index < 0 || index >= count) return;
    ui::Button& button = *items_[static_cast<std::size_t>(index)];
    button.setSelected(true);
    const double right = button.frame().x() + button.frame().width();
    const double width = stripWidth();
    // With a 276-point strip, a title ending at 320 scrolls to 320 - 276 + 40 = 84, which leaves
    // part of the next title in view; if it is the last one the offset is 44 and it ends flush. A
    // title that ends within the strip's width sends the strip back to its start.
    if (right > width) {
        const double lead = index < count - 1 ? kScrollLead : 0;
        navgationTabBar_->setContentOffset(ui::Point(right - width + lead, 0), true);
    } else {
        navgationTabBar_->setContentOffset(ui::Point(0, 0), true);
    }
    const double x = button.frame().x() + kLineInset;
    const double lineWidth =
        static_cast<float>(itemsWidth_[static_cast<std::size_t>(index)] - 2 * kLineInset);
    // The animation holds the line itself rather than the bar, and there is no line before
    // updateData() has built one.
    auto line = line_;
    ui::ViewAnimation::animate(kLineDuration, [line, x, lineWidth] {
        if (!line) return;
        ui::Rect frame = line->frame();
        frame.origin.x = x;
        frame.size.width = lineWidth;
        line->setFrame(frame);
    });
}

void SCNavTabBar::functionButtonPressed() {
    // The state flips before the delegate hears of it, because refresh(), called from the
    // delegate, reads it to choose between opening and closing.
    popItemMenu_ = !popItemMenu_;
    if (delegate_ != nullptr) delegate_->shouldPopNavgationItemMenu(popItemMenu_, popMenuHeight());
}

// Counts rows by filling each from the left and starting a new one when the next title would reach
// the screen's width. Reaching it exactly also wraps: four titles of 80 on a 320-point screen make
// 240 + 80 >= 320 at the last one, so two rows.
double SCNavTabBar::popMenuHeight() const {
    if (itemsWidth_.empty()) return SCPopView::kRowHeight;
    const double width = screenWidth();
    int rows = 1;
    double x = 0;
    for (std::size_t i = 0; i + 1 < itemsWidth_.size(); ++i) {
        x += itemsWidth_[i];
        if (x + itemsWidth_[i + 1] >= width) {
            ++rows;
            // The title that did not fit is added at the start of the next pass, so the new row
            // begins at 0.
            x = 0;
        }
    }
    const double most = ui::Screen::bounds().height() - ui::NavigationController::kStatusBarHeight -
                        ui::NavigationController::kBarHeight - kBarHeight;
    return std::min(rows * SCPopView::kRowHeight, most);
}

void SCNavTabBar::refresh() {
    popItemMenu(popItemMenu_);
}

void SCNavTabBar::popItemMenu(bool pop) {
    // The bar must already be owned by a shared pointer here. The completion handlers keep only a
    // weak one, so a bar released during the animation is left alone.
    auto self = std::static_pointer_cast<SCNavTabBar>(sharedFromThis());
    std::weak_ptr<SCNavTabBar> weakSelf = self;
    if (pop) {
        if (arrowButton_) {
            arrowButton_->layer().setShadowRadius(0);
            arrowButton_->layer().setShadowOpacity(0);
        }
        ui::ViewAnimation::animate(
            kMenuDuration,
            [this] {
                navgationTabBar_->setHidden(true);
                if (arrowButton_) arrowButton_->setTransform(ui::AffineTransform::rotation(std::numbers::pi));
            },
            [weakSelf](bool) {
                auto bar = weakSelf.lock();
                if (!bar) return;
                ui::ViewAnimation::animate(kGridFadeDuration, [bar] {
                    if (!bar->popView_) {
                        // The grid is made on the first opening, with the titles of that moment,
                        // and reused afterwards. Its height is what the bar's frame has beyond 44
                        // points, so the delegate must have grown the frame by now; at 44 the grid
                        // would get a height of 0.
                        bar->popView_ = std::make_shared<SCPopView>(
                            ui::Rect(0, kBarHeight, screenWidth(), bar->frame().height() - kBarHeight));
                        bar->popView_->setDelegate(bar.get());
                        bar->popView_->setItemNames(bar->itemTitles_);
                        bar->addSubview(bar->popView_);
                    }
                    bar->popView_->setHidden(false);
                });
            });
    } else {
        ui::ViewAnimation::animate(
            kMenuDuration,
            [this] {
                // This and the strip's change below flip the current state instead of setting it,
                // so closing has to follow a completed opening, with the grid visible and the
                // strip hidden.
                if (popView_) popView_->setHidden(!popView_->isHidden());
                if (arrowButton_) arrowButton_->setTransform(ui::AffineTransform::identity());
            },
            [weakSelf](bool) {
                auto bar = weakSelf.lock();
                if (!bar) return;
                // The strip returns only once the grid's animation has ended, so the two do not
                // overlap.
                bar->navgationTabBar_->setHidden(!bar->navgationTabBar_->isHidden());
                if (bar->arrowButton_) {
                    bar->arrowButton_->layer().setShadowRadius(kArrowShadow);
                    bar->arrowButton_->layer().setShadowOpacity(kArrowShadow);
                }
            });
    }
}

void SCNavTabBar::itemPressedWithIndex(std::int64_t index) {
    // Choosing an entry also folds the grid: the flip goes through the delegate like a tap on the
    // arrow, before the selection is reported.
    functionButtonPressed();
    if (delegate_ != nullptr) delegate_->itemDidSelectedWithIndex(index);
}

// The strip, the grid and the arrow reach past the bar's own frame; they still take taps there.
ui::View* SCNavTabBar::hitTest(ui::Point point, const ui::Event* event) {
    if (ui::View* hit = ui::View::hitTest(point, event)) return hit;
    if (isHidden() || !isUserInteractionEnabled()) return nullptr;
    auto entryAt = [&](const ui::View& holder,
                       const std::vector<std::shared_ptr<ui::Button>>& buttons) -> ui::View* {
        if (holder.isHidden()) return nullptr;
        // Button frames are in their holder's coordinates, so the point is converted before it is
        // compared with them.
        const ui::Point local = convertPointTo(point, &holder);
        if (!holder.bounds().contains(local)) return nullptr;
        for (const auto& button : buttons) {
            if (button->frame().contains(local)) return button.get();
        }
        return nullptr;
    };
    // While the grid is open the strip is hidden and yields nothing, so the search moves on to the
    // grid.
    if (ui::View* title = entryAt(*navgationTabBar_, items_)) return title;
    if (popView_) {
        if (ui::View* entry = entryAt(*popView_, popView_->buttons())) return entry;
    }
    // The arrow is a direct subview, so its frame is compared with the unconverted point.
    if (arrowButton_ && !arrowButton_->isHidden() && arrowButton_->frame().contains(point))
        return arrowButton_.get();
    return nullptr;
}
