#include "platform/web/detail/PageView.h"

#include "platform/ui/views/Touch.h"
#include "platform/web/WebView.h"

namespace web::detail {

PageView::PageView(WebView& owner) : owner_(owner) {
    setContentMode(ui::ContentMode::TopLeft);
    setUserInteractionEnabled(true);
}

bool PageView::canBecomeFirstResponder() const {
    return owner_.hasEngine();
}

bool PageView::becomeFirstResponder() {
    const bool was = isFirstResponder();
    if (!ui::ImageView::becomeFirstResponder()) return false;
    if (!was) owner_.focusPage(true);
    return true;
}

bool PageView::resignFirstResponder() {
    const bool was = isFirstResponder();
    if (!ui::ImageView::resignFirstResponder()) return false;
    if (was) owner_.focusPage(false);
    return true;
}

bool PageView::pressKey(const ui::KeyPress& press) {
    return owner_.pressPageKey(press);
}

void PageView::touchesBegan(const ui::TouchList& touches, const ui::Event&) {
    touchDown_ = !touches.empty();
}

void PageView::touchesEnded(const ui::TouchList& touches, const ui::Event&) {
    // A finger that went down and up without the scroll view taking it over is a tap.
    if (touchDown_ && !touches.empty()) {
        becomeFirstResponder();
        owner_.tapPage(touches.front()->locationInView(this));
    }
    touchDown_ = false;
}

void PageView::touchesCancelled(const ui::TouchList&, const ui::Event&) {
    touchDown_ = false;
}

}  // namespace web::detail
