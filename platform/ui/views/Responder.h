#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Touch;
class Event;
struct KeyPress;

using TouchList = std::vector<std::shared_ptr<Touch>>;

// Something that can take part in event handling: views, and later view controllers. Touches a responder does
// not handle go up the chain to its next responder; key input goes to the first responder.
class Responder {
  public:
    virtual ~Responder();

    virtual Responder* nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Takes first-responder status (asking the current one to resign); false when refused.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder() == this; }
    static Responder* firstResponder();

    virtual void touchesBegan(const TouchList& touches, const Event& event);
    virtual void touchesMoved(const TouchList& touches, const Event& event);
    virtual void touchesEnded(const TouchList& touches, const Event& event);
    virtual void touchesCancelled(const TouchList& touches, const Event& event);

    // Key input for the first responder: typed text, and the delete and return keys. Returns whether handled.
    virtual bool insertText(const std::string& text);
    virtual bool deleteBackward();
    virtual bool returnKey();
    // A key as it is, for a first responder that takes the keyboard's keys as they come rather than their
    // meaning (a web page). Returns whether handled; none is by default.
    virtual bool pressKey(const KeyPress& press);

  protected:
    // Clears first-responder status without asking (the responder is going away).
    void forgetFirstResponder();

  private:
    // A text input going away drops the focus before the keyboard is put down.
    friend class TextInput;
};

}  // namespace ui
