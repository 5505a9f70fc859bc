/*
 * Builds a text field through the templated helper and checks that the arguments and the fixed
 * house style, such as colours, font, clear button and left padding, all reach it.
 */
#include "app/Foundation/Categories/UITextField+RQDefaultStyle.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the base class; it only gives the helper a delegate to be passed.
class CountingDelegate : public ui::TextFieldDelegate {};

// Inherits the base constructors so that the template can build this class just as it would a
// plain TextField.
class NumberField : public ui::TextField {
  public:
    using ui::TextField::TextField;
};

}  // namespace

TEST(UITextFieldRQDefaultStyle, BuildsTheHouseFieldOfTheRequestedClass) {
    CountingDelegate delegate;
    auto field = rq_textfieldWithFrame<NumberField>({10, 20, 300, 44}, &delegate, "请输入手机号",
                                                    ui::ReturnKeyType::Next, ui::KeyboardType::NumberPad);

    EXPECT_EQ(field->frame().origin.x, 10);
    EXPECT_EQ(field->frame().size.width, 300);
    EXPECT_EQ(field->textColor(), ui::Color::rgb255(73, 77, 80));
    EXPECT_EQ(field->font().pointSize(), 15);
    EXPECT_EQ(field->returnKeyType(), ui::ReturnKeyType::Next);
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_EQ(field->clearButtonMode(), ui::TextFieldViewMode::WhileEditing);

    ASSERT_TRUE(field->attributedPlaceholder().has_value());
    EXPECT_EQ(field->attributedPlaceholder()->string(), "请输入手机号");
    // The placeholder's grey is carried by its attributed string, so it is read from the
    // attributes at the first character.
    EXPECT_EQ(field->attributedPlaceholder()->attributesAt(0).color, ui::Color::rgb255(129, 129, 129));

    // The text starts 10 points in: an empty left view as high as the field, always shown.
    ASSERT_NE(field->leftView(), nullptr);
    EXPECT_EQ(field->leftView()->frame().size.width, 10);
    EXPECT_EQ(field->leftView()->frame().size.height, 44);
    EXPECT_EQ(field->leftViewMode(), ui::TextFieldViewMode::Always);
}
