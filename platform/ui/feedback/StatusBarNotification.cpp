#include "platform/ui/feedback/StatusBarNotification.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/StatusBarLevel.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

struct Look {
    Color background;
    Color text;
};

Look lookFor(StatusBarNotification::Style style) {
    switch (style) {
        case StatusBarNotification::Style::Success:
            return {Color::rgb255(76, 217, 100), Color::white()};
        case StatusBarNotification::Style::Error:
            return {Color::rgb255(255, 59, 48), Color::white()};
        case StatusBarNotification::Style::Warning:
            return {Color::rgb255(255, 204, 0), Color::darkGray()};
        case StatusBarNotification::Style::Dark:
            return {Color::rgb255(34, 34, 34), Color::white()};
        case StatusBarNotification::Style::Default:
            break;
    }
    return {Color::white(), Color::gray()};
}

}  // namespace

struct StatusBarNotification::State {
    std::shared_ptr<Label> banner;
    std::string text;
    Style style = Style::Default;
    core::RunLoop::TaskId dismissTask = 0;
    bool visible = false;
};

StatusBarNotification::State& StatusBarNotification::state() {
    static State* s = new State;  // lives to the end of the process, past the views' own statics
    return *s;
}

void StatusBarNotification::showWithStatus(const std::string& text, double seconds, Style style) {
    Window* window = Window::keyWindow();
    if (window == nullptr) return;
    State& s = state();
    if (s.dismissTask != 0) core::RunLoop::main().cancel(s.dismissTask);
    const double width = window->bounds().width();
    if (!s.banner) {
        s.banner = std::make_shared<Label>();
        s.banner->setFont(Font::system(kFontSize));
        s.banner->setTextAlignment(TextAlignment::Center);
        s.banner->setUserInteractionEnabled(false);
        setAccessibilityTraits(*s.banner, AccessibilityTraitNotice);
    }
    const Look look = lookFor(style);
    s.banner->setBackgroundColor(look.background);
    s.banner->setTextColor(look.text);
    s.banner->setText(text);
    s.text = text;
    s.style = style;
    if (s.banner->window() != window) s.banner->setFrame(Rect(0, -kHeight, width, kHeight));
    // Above the screens, alerts, sheets and HUDs, also those shown after it.
    StatusBarLevel::add(*window, s.banner);
    s.visible = true;
    auto banner = s.banner;
    ViewAnimation::animate(kSlideDuration, 0.0, AnimationBeginFromCurrentState,
                           [banner, width] { banner->setFrame(Rect(0, 0, width, kHeight)); });
    s.dismissTask = core::RunLoop::main().schedule(seconds, [] {
        state().dismissTask = 0;
        dismiss(true);
    });
}

void StatusBarNotification::dismiss(bool animated) {
    State& s = state();
    if (s.dismissTask != 0) core::RunLoop::main().cancel(s.dismissTask);
    s.dismissTask = 0;
    if (!s.visible || !s.banner) return;
    s.visible = false;
    auto banner = s.banner;
    const double width = banner->frame().width();
    auto remove = [banner](bool) {
        if (!state().visible) banner->removeFromSuperview();
    };
    if (animated) {
        ViewAnimation::animate(
            kSlideDuration, 0.0, AnimationBeginFromCurrentState,
            [banner, width] { banner->setFrame(Rect(0, -kHeight, width, kHeight)); }, remove);
    } else {
        remove(true);
    }
}

bool StatusBarNotification::isVisible() {
    return state().visible;
}
std::string StatusBarNotification::currentText() {
    return state().visible ? state().text : std::string();
}
std::string StatusBarNotification::textIn(const Window& window) {
    const State& s = state();
    return s.visible && s.banner && s.banner->window() == &window ? s.text : std::string();
}
StatusBarNotification::Style StatusBarNotification::currentStyle() {
    return state().style;
}
std::shared_ptr<View> StatusBarNotification::bannerView() {
    return state().visible ? std::static_pointer_cast<View>(state().banner) : nullptr;
}

}  // namespace ui
