#include "platform/web/detail/PageView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <algorithm>
#include <cstring>

#include "platform/ui/detail/EmbeddedText.h"
#include "platform/ui/detail/FocusPassing.h"
#include "platform/ui/views/Touch.h"
#include "platform/web/WebView.h"

namespace web::detail {

namespace {

// The engine's states of an object, bit for bit.
QAccessible::State statesOf(const ui::detail::EmbeddedObject& object) {
    QAccessible::State state;
    static_assert(sizeof state == sizeof object.states, "the states come as one number");
    std::memcpy(&state, &object.states, sizeof state);
    return state;
}

}  // namespace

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
    return moveCaret(press) || owner_.pressPageKey(press);
}

bool PageView::moveCaret(const ui::KeyPress& press) {
    using Key = ui::KeyPress::Key;
    if ((press.key != Key::Up && press.key != Key::Down) || press.shift || press.control || press.alt)
        return false;
    // Without a reader there are no objects, and the arrows scroll the page as the engine does.
    if (content_.empty() || inputHasFocus()) return false;
    const auto lines = ui::detail::EmbeddedText::lines(content_, 0);
    if (lines.empty()) return false;
    std::size_t line = std::min(caretLine_, lines.size() - 1);
    if (press.key == Key::Down && line + 1 < lines.size()) ++line;
    if (press.key == Key::Up && line > 0) --line;
    // At either end the caret stays, and nothing is said again.
    if (line != caretLine_) {
        caretLine_ = line;
        showObject(lines[line].object);
        focusDocument();
        // The window tells a reader where the caret went after it draws.
        setNeedsDisplay();
    }
    return true;
}

void PageView::focusDocument() {
    // A reader reads the caret's line where the focus is: a link or button of the page that has it gives it
    // to the document, as a browser's caret leaves a link behind.
    const ui::detail::EmbeddedObject& document = *content_.root();
    const std::string setFocus = QAccessibleActionInterface::setFocusAction().toStdString();
    const auto focused =
        std::find_if(content_.objects().begin() + 1, content_.objects().end(),
                     [](const ui::detail::EmbeddedObject& object) { return statesOf(object).focused; });
    if (focused == content_.objects().end() ||
        std::find(document.actions.begin(), document.actions.end(), setFocus) == document.actions.end())
        return;
    owner_.actOnPage(document.id, setFocus);
}

bool PageView::inputHasFocus() const {
    for (const ui::detail::EmbeddedObject& object : content_.objects()) {
        const QAccessible::State state = statesOf(object);
        if (state.focused && (state.editable || object.role == QAccessible::EditableText ||
                              object.role == QAccessible::ComboBox || object.role == QAccessible::List))
            return true;
    }
    return false;
}

void PageView::showObject(std::size_t index) {
    // The object's place in the view as the engine last reported it, moved by the scrolls since.
    const ui::Rect rect = content_.at(index).rect.offsetBy(0, -scrolledSinceReport_);
    const double height = bounds().size.height;
    double by = 0.0;
    if (rect.y() < 0 || rect.size.height > height) {
        by = rect.y();
    } else if (rect.y() + rect.size.height > height) {
        by = rect.y() + rect.size.height - height;
    }
    if (by == 0.0) return;
    ui::ScrollView& scroll = owner_.scrollView();
    const double most = std::max(0.0, scroll.contentSize().height - scroll.bounds().size.height);
    const double from = scroll.contentOffset().y;
    const double to = std::clamp(from + by, 0.0, most);
    scroll.setContentOffset({scroll.contentOffset().x, to});
    scrolledSinceReport_ += to - from;
}

void PageView::letFocusGo(bool forward) {
    if (isFirstResponder()) ui::detail::FocusPassing::passOn(*this, forward);
}

void PageView::setContent(ui::detail::EmbeddedContent content) {
    // Another document (a new page) has its caret at its start.
    const ui::detail::EmbeddedObject* before = content_.root();
    const ui::detail::EmbeddedObject* after = content.root();
    if (before == nullptr || after == nullptr || before->id != after->id) caretLine_ = 0;
    content_ = std::move(content);
    scrolledSinceReport_ = 0.0;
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
