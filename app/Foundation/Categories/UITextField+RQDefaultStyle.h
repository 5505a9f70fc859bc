#pragma once

#include <memory>
#include <string>

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextInputTraits.h"

// A text field of class T (a TextField or a subclass) in the house style: body-coloured 15-point text on
// white, the placeholder in the secondary colour, the text starting 10 points in (an empty left view, always
// shown), a clear button while editing, and the given delegate, return key and keyboard.
template <class T = ui::TextField>
std::shared_ptr<T> rq_textfieldWithFrame(const ui::Rect& frame, ui::TextFieldDelegate* delegate,
                                         const std::string& placeholder, ui::ReturnKeyType returnKeyType,
                                         ui::KeyboardType keyboardType) {
    auto field = std::make_shared<T>(frame);
    ui::TextAttributes placeholderStyle;
    placeholderStyle.color = theme::greyText();
    field->setAttributedPlaceholder(ui::AttributedString(placeholder, placeholderStyle));
    field->setReturnKeyType(returnKeyType);
    field->setTextColor(theme::darkText());
    field->setBackgroundColor(ui::Color::white());
    field->setKeyboardType(keyboardType);
    field->setFont(theme::font(15));
    field->setLeftView(std::make_shared<ui::View>(ui::Rect{0, 0, 10, frame.size.height}));
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setDelegate(delegate);
    return field;
}
