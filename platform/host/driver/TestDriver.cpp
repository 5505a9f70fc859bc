/*
 * Plays a person's part on a view tree: finds views by walking it, then turns taps, drags and keys
 * into calls on a window. Touches are sent by point, so a view is laid out and its centre worked
 * out before the finger goes down. Typed text goes straight to the key window, while desktop keys
 * pass through KeyInput as Qt events. Most actions end by running what is due on the main run
 * loop, so a caller sees the settled result; press stops short of that.
 */
#include "platform/host/driver/TestDriver.h"

#include <QKeyEvent>
#include <QWindow>
#include <functional>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyInput.h"
#include "platform/host/reading/HiddenOrClear.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextInput.h"

namespace host {

namespace {

// Adds a view before its subviews, which is what makes the first match the front of the list. The
// pointers are borrowed from the tree and do not keep the views alive.
void collect(ui::View& view, const std::function<bool(ui::View&)>& match, std::vector<ui::View*>& out) {
    if (match(view)) out.push_back(&view);
    for (const auto& sub : view.subviews()) collect(*sub, match, out);
}

// No value means the view is not one that shows text; a label with an empty text still counts.
// Only a label directly under a button is skipped, one nested deeper is reported for itself.
std::optional<std::string> textOf(ui::View& view) {
    if (auto* button = dynamic_cast<ui::Button*>(&view)) return button->currentTitle();
    if (auto* label = dynamic_cast<ui::Label*>(&view)) {
        // A button's own title label is found as the button.
        if (dynamic_cast<ui::Button*>(label->superview()) != nullptr) return std::nullopt;
        return label->text();
    }
    return std::nullopt;
}

// Stricter than isVisible: one ancestor with interaction turned off is enough to refuse the touch,
// even where the view is plainly shown.
bool isTouchable(const ui::View& view) {
    for (const ui::View* v = &view; v != nullptr; v = v->superview()) {
        if (hiddenOrClear(*v) || !v->isUserInteractionEnabled()) return false;
    }
    return true;
}

}  // namespace

std::vector<ui::View*> TestDriver::findAll(ui::View& root, const std::function<bool(ui::View&)>& match) {
    std::vector<ui::View*> out;
    collect(root, match, out);
    return out;
}

bool TestDriver::isVisible(const ui::View& view) {
    for (const ui::View* v = &view; v != nullptr; v = v->superview()) {
        if (hiddenOrClear(*v)) return false;
    }
    return true;
}

ui::View* TestDriver::findText(ui::View& root, const std::string& text) {
    // Layout comes before the walk, since it can change which views exist and what they show.
    root.layoutIfNeeded();
    auto found = findAll(root, [&](ui::View& v) {
        auto t = textOf(v);
        return t && *t == text && isVisible(v);
    });
    return found.empty() ? nullptr : found.front();
}

std::vector<std::string> TestDriver::visibleTexts(ui::View& root) {
    root.layoutIfNeeded();
    std::vector<std::string> out;
    for (ui::View* v :
         findAll(root, [](ui::View& view) { return textOf(view).has_value() && isVisible(view); })) {
        // The filter let through only views with a text, so the optional has a value here.
        out.push_back(*textOf(*v));
    }
    return out;
}

namespace {

// A finger down and up at `point` of `window`; nothing runs after.
bool touch(ui::Window& window, ui::Point point) {
    // A finger that was not taken going down is never lifted; the result of the lift itself does
    // not count.
    if (!window.sendTouch(ui::TouchPhase::Began, point)) return false;
    window.sendTouch(ui::TouchPhase::Ended, point);
    return true;
}

}  // namespace

bool TestDriver::tapAt(ui::Window& window, ui::Point point) {
    if (!touch(window, point)) return false;
    core::RunLoop::main().runPending();
    return true;
}

bool TestDriver::press(ui::View& view) {
    ui::Window* window = view.window();
    if (window == nullptr || !isTouchable(view)) return false;
    window->layoutIfNeeded();
    // Converted to the window's coordinates, which hitTest and sendTouch work in; the layout above
    // must come first or the centre could be an old one.
    const ui::Point center = view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, nullptr);
    ui::View* hit = window->hitTest(center, nullptr);
    // Either direction counts: the hit may be a part inside the view, or a container that takes
    // touches for it, as a button does for its label. An unrelated view on top refuses the press.
    if (hit == nullptr || !(hit->isDescendantOf(&view) || view.isDescendantOf(hit))) return false;
    return touch(*window, center);
}

bool TestDriver::tap(ui::View& view) {
    if (!press(view)) return false;
    core::RunLoop::main().runPending();
    return true;
}

bool TestDriver::longPress(ui::View& view, double seconds) {
    ui::Window* window = view.window();
    if (window == nullptr || !isTouchable(view)) return false;
    window->layoutIfNeeded();
    const ui::Point center = view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, nullptr);
    if (!window->sendTouch(ui::TouchPhase::Began, center)) return false;
    // The clock moves while the finger is still down, so a timer that waits for a hold can fire
    // before the lift.
    core::RunLoop::main().advance(seconds);
    window->sendTouch(ui::TouchPhase::Ended, center);
    core::RunLoop::main().runPending();
    return true;
}

bool TestDriver::drag(ui::Window& window, ui::Point from, ui::Point to, int steps, double seconds) {
    // Keeps the divisions by steps below from dividing by zero.
    if (steps < 1) steps = 1;
    if (!window.sendTouch(ui::TouchPhase::Began, from)) return false;
    auto& loop = core::RunLoop::main();
    for (int i = 1; i <= steps; ++i) {
        // Time passes before each move. With the defaults, each of 10 moves comes 0.03 s after the
        // last; from x 0 to x 100 the third lands at x 30, and the tenth at the end point itself.
        loop.advance(seconds / steps);
        const double t = static_cast<double>(i) / steps;
        window.sendTouch(ui::TouchPhase::Moved, from + (to - from) * t);
    }
    window.sendTouch(ui::TouchPhase::Ended, to);
    loop.runPending();
    return true;
}

bool TestDriver::typeText(const std::string& text) {
    ui::Window* window = ui::Window::keyWindow();
    const bool ok = window != nullptr && window->sendText(text);
    core::RunLoop::main().runPending();
    return ok;
}

bool TestDriver::pressDelete() {
    ui::Window* window = ui::Window::keyWindow();
    const bool ok = window != nullptr && window->sendDeleteBackward();
    core::RunLoop::main().runPending();
    return ok;
}

bool TestDriver::pressReturn() {
    ui::Window* window = ui::Window::keyWindow();
    const bool ok = window != nullptr && window->sendReturn();
    core::RunLoop::main().runPending();
    return ok;
}

namespace {

// Hands a key of the desktop's keyboard to the key window as the host's window does, then follows the focus.
bool handOn(int code, Qt::KeyboardModifiers modifiers, const QString& text) {
    ui::Window* window = ui::Window::keyWindow();
    if (window == nullptr) return false;
    // Qt needs its application object before a QWindow is made.
    ensureGuiApplication();
    // Never destroyed: at exit, Qt's own statics may be gone before it.
    static QWindow* hostWindow = new QWindow;
    QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
    // The order matters: the key acts, the work it queued runs, and only then does the focus look
    // at what came in front.
    const bool done = KeyInput::handle(*hostWindow, *window, event);
    core::RunLoop::main().runPending();
    TestDriver::followFocus();
    return done;
}

}  // namespace

bool TestDriver::pressKey(DesktopKey key) {
    // Escape leaves the switch and takes the return after it, which also gives the lambda a value
    // on every path. Shift with Tab has a key code of its own in Qt, Key_Backtab.
    const auto [code, mods] = [key]() -> std::pair<int, Qt::KeyboardModifiers> {
        switch (key) {
            case DesktopKey::Tab:
                return {Qt::Key_Tab, Qt::NoModifier};
            case DesktopKey::ShiftTab:
                return {Qt::Key_Backtab, Qt::ShiftModifier};
            case DesktopKey::Return:
                return {Qt::Key_Return, Qt::NoModifier};
            case DesktopKey::Space:
                return {Qt::Key_Space, Qt::NoModifier};
            case DesktopKey::Left:
                return {Qt::Key_Left, Qt::NoModifier};
            case DesktopKey::Right:
                return {Qt::Key_Right, Qt::NoModifier};
            case DesktopKey::Up:
                return {Qt::Key_Up, Qt::NoModifier};
            case DesktopKey::Down:
                return {Qt::Key_Down, Qt::NoModifier};
            case DesktopKey::Escape:
                break;
        }
        return {Qt::Key_Escape, Qt::NoModifier};
    }();
    return handOn(code, mods, code == Qt::Key_Space ? QStringLiteral(" ") : QString());
}

bool TestDriver::pressCharacterKey(char character) {
    const QChar typed = QChar::fromLatin1(character);
    // Qt's codes for letters are those of the capitals: 'a' goes out as code 0x41 with the text
    // "a", while '7' keeps 0x37. No Shift is reported, even for a capital.
    return handOn(typed.toUpper().unicode(), Qt::NoModifier, QString(typed));
}

void TestDriver::followFocus() {
    if (ui::Window* window = ui::Window::keyWindow()) Arrival::follow(*window);
}

bool TestDriver::compose(const std::string& markedText) {
    // Goes to the current text input directly, not through the key window as typeText does.
    ui::TextInput* input = ui::TextInput::current();
    if (input == nullptr) return false;
    input->setMarkedText(markedText);
    core::RunLoop::main().runPending();
    return true;
}

void TestDriver::advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}
void TestDriver::runPending() {
    core::RunLoop::main().runPending();
}

bool TestDriver::renderPng(ui::View& view, const std::string& path) {
    return Screenshot::writePng(view, path);
}

}  // namespace host
