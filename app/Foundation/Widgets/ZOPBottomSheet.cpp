/*
 * Covers the key window, or the screen's area when there is none, with a dimmed view and slides a
 * panel over it. The panel has to be made before presenting, because both slides move it relative
 * to the sheet's height. Touches and the escape gesture share one way out.
 */
#include "app/Foundation/Widgets/ZOPBottomSheet.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

ZOPBottomSheet::ZOPBottomSheet() {
    const ui::Window* window = ui::Window::keyWindow();
    setFrame(window != nullptr ? window->bounds() : ui::Screen::bounds());
    setBackgroundColor(theme::dim(kDimAlpha));
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitDialog);
}

ui::View& ZOPBottomSheet::makePanel(double height) {
    const double w = ui::Screen::bounds().width();
    // The parameter hides the height() helper, hence the :: to reach it. Starting at the sheet's
    // full height puts the panel just out of sight.
    backGroundView_ = std::make_shared<ui::View>(ui::Rect(0, ::height(*this), w, height));
    backGroundView_->setBackgroundColor(ui::Color::white());
    backGroundView_->addSubview(lineWithWidth(w, theme::barYellow()));
    addSubview(backGroundView_);
    return *backGroundView_;
}

void ZOPBottomSheet::present() {
    if (ui::Window* window = ui::Window::keyWindow()) window->addSubview(sharedFromThis());
    // Without a panel the sheet appears with no slide.
    if (!backGroundView_) return;
    ui::ViewAnimation::animate(kSlideSeconds, [this] { setBottom(*backGroundView_, height(*this)); });
}

void ZOPBottomSheet::dismissAnimated() {
    // Keeps the sheet alive until the slide has ended and it has been removed.
    auto self = sharedFromThis();
    if (!backGroundView_) {
        removeFromSuperview();
        return;
    }
    ui::ViewAnimation::animate(
        kSlideSeconds, [this] { setTop(*backGroundView_, height(*this)); },
        [self](bool) { self->removeFromSuperview(); });
}

void ZOPBottomSheet::touchesBegan(const ui::TouchList&, const ui::Event&) {
    dismissAnimated();
}

bool ZOPBottomSheet::accessibilityPerformEscape() {
    dismissAnimated();
    return true;
}
