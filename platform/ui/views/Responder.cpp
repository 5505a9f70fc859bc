#include "platform/ui/views/Responder.h"

namespace ui {

namespace {
Responder*& current() {
    static Responder* responder = nullptr;
    return responder;
}
}  // namespace

Responder::~Responder() {
    forgetFirstResponder();
}

void Responder::forgetFirstResponder() {
    if (current() == this) {
        current() = nullptr;
    }
}

Responder* Responder::firstResponder() {
    return current();
}

bool Responder::becomeFirstResponder() {
    if (current() == this) {
        return true;
    }
    if (!canBecomeFirstResponder()) {
        return false;
    }
    if (current() != nullptr && !current()->resignFirstResponder()) {
        return false;
    }
    current() = this;
    return true;
}

bool Responder::resignFirstResponder() {
    if (current() != this) {
        return true;
    }
    if (!canResignFirstResponder()) {
        return false;
    }
    current() = nullptr;
    return true;
}

void Responder::touchesBegan(const TouchList& touches, const Event& event) {
    if (Responder* next = nextResponder()) next->touchesBegan(touches, event);
}
void Responder::touchesMoved(const TouchList& touches, const Event& event) {
    if (Responder* next = nextResponder()) next->touchesMoved(touches, event);
}
void Responder::touchesEnded(const TouchList& touches, const Event& event) {
    if (Responder* next = nextResponder()) next->touchesEnded(touches, event);
}
void Responder::touchesCancelled(const TouchList& touches, const Event& event) {
    if (Responder* next = nextResponder()) next->touchesCancelled(touches, event);
}

bool Responder::insertText(const std::string&) {
    return false;
}
bool Responder::deleteBackward() {
    return false;
}
bool Responder::returnKey() {
    return false;
}
bool Responder::pressKey(const KeyPress&) {
    return false;
}

}  // namespace ui
