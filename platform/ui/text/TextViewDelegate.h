#pragma once

#include <string>

#include "platform/ui/lists/ScrollViewDelegate.h"
#include "platform/ui/text/AttributedString.h"

namespace ui {

class TextView;

// Asked and told about a text view's editing (and, as a scroll view's delegate, of its scrolling); every
// operation is optional and allows by default.
class TextViewDelegate : public ScrollViewDelegate {
  public:
    // False keeps the text view from becoming first responder.
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual void textViewDidEndEditing(TextView&) {}
    // Asked before typed or deleted text (a line break too) changes the text in `range` (UTF-16 units).
    virtual bool textViewShouldChangeTextInRange(TextView&, TextRange /*range*/,
                                                 const std::string& /*text*/) {
        return true;
    }
    // Told after each change made by typing.
    virtual void textViewDidChange(TextView&) {}
};

}  // namespace ui
