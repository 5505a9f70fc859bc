#pragma once

#include <string>

#include "platform/core/Notification.h"
#include "platform/ui/geometry/Rect.h"
#include "platform/ui/text/TextInputTraits.h"

namespace ui {

// The on-screen keyboard. It comes up when a text input becomes first responder and goes down when no text
// input is first responder any more; each time it posts a will-show or will-hide notification on the default
// centre, whose user info carries the keyboard's frames in window coordinates (as [x, y, width, height]), the
// animation's duration in seconds and its curve. Moving the focus from one input to another posts a second
// will-show and no will-hide.
class Keyboard {
  public:
    static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* kFrameBeginKey = "UIKeyboardFrameBeginUserInfoKey";
    static constexpr const char* kFrameEndKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* kAnimationDurationKey = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr const char* kAnimationCurveKey = "UIKeyboardAnimationCurveUserInfoKey";
    static constexpr double kAnimationDuration = 0.25;
    static constexpr int kAnimationCurve = 7;

    static Keyboard& shared();

    bool isVisible() const { return visible_; }
    // Whether the keyboard is drawn over the screen, as the phone's is. On the desktop the resident types on
    // the computer's keyboard and nothing covers the window: the frames the notifications carry have no
    // height there, so no screen moves out of the way of a keyboard nobody sees (a button the resident aims
    // at stays where it was).
    bool isOnScreen() const { return onScreen_; }
    void setOnScreen(bool onScreen) { onScreen_ = onScreen; }
    // Where the keyboard is (when visible) or would come from (below the screen).
    Rect frame() const { return frame_; }
    KeyboardType type() const { return type_; }

    // The keyboard's frame on the screen for a kind of keyboard: the number pads are lower than the text
    // ones.
    static Rect frameFor(KeyboardType type);
    // Whether a keyboard of this kind can type `text` (a number pad types digits only).
    static bool canType(KeyboardType type, const std::string& text);
    // A pasted text as a keyboard of this kind would type it: a number or phone pad leaves out the spaces
    // and hyphens that group digits ("139 1234 5678"); other kinds take it as it is.
    static std::string pastable(KeyboardType type, const std::string& text);

    // The language of the input method in use ("zh-Hans" for the Chinese keyboard); the host sets it.
    const std::string& primaryLanguage() const { return primaryLanguage_; }
    void setPrimaryLanguage(const std::string& language) { primaryLanguage_ = language; }

    // Helpers for reading a notification's user info.
    static Rect frameEnd(const core::Notification& notification);
    static Rect frameBegin(const core::Notification& notification);
    static double animationDuration(const core::Notification& notification);
    static int animationCurve(const core::Notification& notification);

    // Called by text inputs when they take and give up the focus.
    void inputDidBegin(KeyboardType type);
    void inputDidEnd();
    // Kept alive while the focus moves between inputs, so the keyboard stays up in between.
    class Handover {
      public:
        Handover();
        ~Handover();
        Handover(const Handover&) = delete;
        Handover& operator=(const Handover&) = delete;
    };

    // Puts the keyboard down without notifications (between tests).
    void resetForTesting();

  private:
    Keyboard();
    void post(const char* name, const Rect& begin, const Rect& end);

    bool visible_ = false;
    bool onScreen_ = true;
    Rect frame_;
    KeyboardType type_ = KeyboardType::Default;
    std::string primaryLanguage_ = "zh-Hans";
    int handovers_ = 0;
};

}  // namespace ui
