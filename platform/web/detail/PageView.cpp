#include "platform/web/detail/PageView.h"

#include <QAccessibleActionInterface>

#include "platform/ui/detail/FocusPassing.h"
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

void PageView::letFocusGo(bool forward) {
    if (isFirstResponder()) ui::detail::FocusPassing::passOn(*this, forward);
}

void PageView::setContent(ui::detail::EmbeddedContent content) {
    content_ = std::move(content);
    // The window compares its objects with those it told of after it draws.
    setNeedsDisplay();
}

void PageView::actOnEmbedded(std::uint32_t id, const std::string& action) {
    owner_.actOnPage(id, action);
}

void PageView::pressEmbedded(std::uint32_t id) {
    const ui::detail::EmbeddedObject* object = content_.find(id);
    if (object == nullptr) return;
    becomeFirstResponder();
    // A finger reaches only what the page shows; what lies beyond is only focused (which the engine brings
    // into view).
    if (bounds().contains(object->rect.center())) {
        owner_.tapPage(object->rect.center());
    } else {
        owner_.actOnPage(id, QAccessibleActionInterface::setFocusAction().toStdString());
    }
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
