/*
 * Tracks the keyboard's frame and announces its moves. Text inputs call inputDidBegin and
 * inputDidEnd, which update the shared state and post the old and new frames; observers read them
 * back through the static helpers, which give zero values for absent or malformed entries. While a
 * Handover lives, inputDidEnd does nothing, and when the last one ends it puts the keyboard down
 * if no text input has the focus.
 */
#include "platform/ui/views/Keyboard.h"

#include <nlohmann/json.hpp>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/views/Responder.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace ui {

namespace {

constexpr double kTextKeyboardHeight = 258.0;
constexpr double kPadKeyboardHeight = 216.0;

nlohmann::json toJson(const Rect& r) {
    return nlohmann::json::array({r.x(), r.y(), r.width(), r.height()});
}

// Accepts only the form toJson writes, an array of exactly four numbers. Checking each element
// first keeps get from throwing on another type.
Rect rectFrom(const nlohmann::json& info, const char* key) {
    if (!info.is_object() || !info.contains(key) || !info[key].is_array() || info[key].size() != 4) {
        return {};
    }
    const auto& a = info[key];
    for (const auto& v : a) {
        if (!v.is_number()) return {};
    }
    return {a[0].get<double>(), a[1].get<double>(), a[2].get<double>(), a[3].get<double>()};
}

bool isPad(KeyboardType type) {
    return type == KeyboardType::NumberPad || type == KeyboardType::DecimalPad ||
           type == KeyboardType::PhonePad;
}

}  // namespace

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    return keyboard;
}

Keyboard::Keyboard() : frame_(frameFor(KeyboardType::Default)) {
    // Starts just below the screen, so that the first will-show has a begin frame to rise from.
    frame_.origin.y = Screen::bounds().size.height;
}

Rect Keyboard::frameFor(KeyboardType type) {
    // On a screen 375 wide and 667 high, a text keyboard is at y 409 with height 258, and a pad at
    // y 451 with height 216.
    const double h = isPad(type) ? kPadKeyboardHeight : kTextKeyboardHeight;
    const Size screen = Screen::bounds().size;
    return {0, screen.height - h, screen.width, h};
}

bool Keyboard::canType(KeyboardType type, const std::string& text) {
    std::string extra;
    switch (type) {
        case KeyboardType::NumberPad:
            break;
        case KeyboardType::DecimalPad:
            extra = ".";
            break;
        case KeyboardType::PhonePad:
            extra = "+*#";
            break;
        default:
            return true;
    }
    // Checks each byte on its own, not the arrangement: "1.2.3" passes for a decimal pad, and
    // empty text passes for every kind. Bytes of non-ASCII characters are refused on the pads.
    for (char c : text) {
        if (!(c >= '0' && c <= '9') && extra.find(c) == std::string::npos) return false;
    }
    return true;
}

std::string Keyboard::pastable(KeyboardType type, const std::string& text) {
    if (type != KeyboardType::NumberPad && type != KeyboardType::DecimalPad && type != KeyboardType::PhonePad)
        return text;
    std::string kept;
    for (char c : text) {
        // Only plain spaces and hyphens go; letters stay in the text, so canType can still refuse
        // it.
        if (c != ' ' && c != '-') kept += c;
    }
    return kept;
}

Rect Keyboard::frameEnd(const core::Notification& n) {
    return rectFrom(n.userInfo, kFrameEndKey);
}
Rect Keyboard::frameBegin(const core::Notification& n) {
    return rectFrom(n.userInfo, kFrameBeginKey);
}

double Keyboard::animationDuration(const core::Notification& n) {
    const auto& info = n.userInfo;
    return info.is_object() && info.contains(kAnimationDurationKey) && info[kAnimationDurationKey].is_number()
               ? info[kAnimationDurationKey].get<double>()
               : 0.0;
}

int Keyboard::animationCurve(const core::Notification& n) {
    const auto& info = n.userInfo;
    // A curve given as a fraction counts as absent and reads as 0.
    return info.is_object() && info.contains(kAnimationCurveKey) &&
                   info[kAnimationCurveKey].is_number_integer()
               ? info[kAnimationCurveKey].get<int>()
               : 0;
}

void Keyboard::post(const char* name, const Rect& begin, const Rect& end) {
    core::NotificationCenter::defaultCenter().post(name, {{kFrameBeginKey, toJson(begin)},
                                                          {kFrameEndKey, toJson(end)},
                                                          {kAnimationDurationKey, kAnimationDuration},
                                                          {kAnimationCurveKey, kAnimationCurve}});
}

void Keyboard::inputDidBegin(KeyboardType type) {
    // Taken before frame_ changes. When the focus moves between inputs, this is the place the
    // keyboard already holds, not the one below the screen.
    const Rect begin = frame_;
    frame_ = frameFor(type);
    // An undrawn keyboard gets zero height at the screen's bottom edge, so the end frame covers
    // nothing.
    if (!onScreen_) frame_ = {frame_.x(), Screen::bounds().size.height, frame_.width(), 0};
    type_ = type;
    visible_ = true;
    post(kWillShowNotification, begin, frame_);
}

void Keyboard::inputDidEnd() {
    // A repeated call posts no second will-hide. During a handover visible_ stays true, which lets
    // the handover's end finish the job.
    if (!visible_ || handovers_ > 0) {
        return;
    }
    const Rect begin = frame_;
    visible_ = false;
    // Only the origin moves, so the end frame keeps the height of the keyboard that leaves.
    frame_.origin.y = Screen::bounds().size.height;
    post(kWillHideNotification, begin, frame_);
}

Keyboard::Handover::Handover() {
    ++shared().handovers_;
}

Keyboard::Handover::~Handover() {
    Keyboard& k = shared();
    --k.handovers_;
    // The focus went nowhere that takes text: the keyboard goes down after all.
    if (k.handovers_ == 0 && k.visible_ && TextInput::current() == nullptr) {
        // The count is already zero here, so inputDidEnd does not return early.
        k.inputDidEnd();
    }
}

void Keyboard::resetForTesting() {
    visible_ = false;
    onScreen_ = true;
    // No Handover may be alive across this reset, as its destructor would take the count below
    // zero. The primary language is left as set.
    handovers_ = 0;
    type_ = KeyboardType::Default;
    frame_ = frameFor(KeyboardType::Default);
    frame_.origin.y = Screen::bounds().size.height;
}

}  // namespace ui
