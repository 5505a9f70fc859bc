#pragma once

#include <string>

#include "platform/core/Watchable.h"
#include "platform/ui/text/AttributedString.h"

namespace ui {

class TextField;

// Asked and told about a text field's editing; every operation is optional and allows by default.
class TextFieldDelegate : public core::Watchable {
  public:
    ~TextFieldDelegate() override = default;
    // False keeps the field from becoming first responder (no keyboard, no editing).
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual void textFieldDidEndEditing(TextField&) {}
    // Asked before typed or deleted text changes the characters in `range` (UTF-16 units) to `replacement`.
    virtual bool textFieldShouldChangeCharactersInRange(TextField&, TextRange /*range*/,
                                                        const std::string& /*replacement*/) {
        return true;
    }
    // Asked before the clear button empties the field.
    virtual bool textFieldShouldClear(TextField&) { return true; }
    // Asked when the return key is pressed.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

}  // namespace ui
