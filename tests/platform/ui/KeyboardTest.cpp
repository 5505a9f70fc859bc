/*
 * Exercises the static functions of Keyboard, so no keyboard is put on a screen and the tests
 * share no state. One test feeds texts to canType per keyboard type, one builds notifications by
 * hand and reads frames and animation values back out of them, and one compares the frames
 * computed for two types. Frames are in points on a screen 375 wide and 667 high.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/views/Keyboard.h"

namespace ui {
namespace {

TEST(Keyboard, EachKindTypesWhatItsKeysCarry) {
    struct Case {
        KeyboardType type;
        const char* text;
        bool typed;
    };
    // One character a type lacks makes the whole text untypable: "12a" fails on the number pad
    // although "12" alone would be digits. The decimal pad takes a point but not a comma, and the
    // phone pad takes no space.
    const Case cases[] = {
        {KeyboardType::NumberPad, "0123456789", true}, {KeyboardType::NumberPad, "12a", false},
        {KeyboardType::NumberPad, "1.5", false},       {KeyboardType::NumberPad, "一", false},
        {KeyboardType::DecimalPad, "12.50", true},     {KeyboardType::DecimalPad, "1,5", false},
        {KeyboardType::PhonePad, "+86*138#", true},    {KeyboardType::PhonePad, "138 0000", false},
        {KeyboardType::Default, "张三 abc!", true},    {KeyboardType::ASCIICapable, "pass word", true},
        {KeyboardType::EmailAddress, "a@b.cn", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Keyboard::canType(c.type, c.text), c.typed)
            << static_cast<int>(c.type) << " '" << c.text << "'";
    }
}

TEST(Keyboard, UserInfoReadsBackAndToleratesForeignNotifications) {
    // The begin frame starts at y 667, just below the screen, and the end frame at 667 - 216 =
    // 451, as for a keyboard sliding up.
    const core::Notification good{Keyboard::kWillShowNotification,
                                  nullptr,
                                  {{Keyboard::kFrameEndKey, {0, 451, 375, 216}},
                                   {Keyboard::kFrameBeginKey, {0, 667, 375, 216}},
                                   {Keyboard::kAnimationDurationKey, 0.25},
                                   {Keyboard::kAnimationCurveKey, 7}}};
    EXPECT_EQ(Keyboard::frameEnd(good), Rect(0, 451, 375, 216));
    EXPECT_EQ(Keyboard::frameBegin(good), Rect(0, 667, 375, 216));
    EXPECT_DOUBLE_EQ(Keyboard::animationDuration(good), 0.25);
    EXPECT_EQ(Keyboard::animationCurve(good), 7);

    // Posted by someone else, with missing or malformed values: nothing is read, nothing throws.
    const core::Notification odd{Keyboard::kWillShowNotification,
                                 nullptr,
                                 {{Keyboard::kFrameEndKey, {0, "x", 1, 2}},
                                  {Keyboard::kFrameBeginKey, {1, 2}},
                                  {Keyboard::kAnimationDurationKey, "slow"}}};
    // One bad element spoils the whole rectangle: the result is the empty Rect, not one filled
    // with the readable numbers.
    EXPECT_EQ(Keyboard::frameEnd(odd), Rect());
    EXPECT_EQ(Keyboard::frameBegin(odd), Rect());
    EXPECT_EQ(Keyboard::animationDuration(odd), 0.0);
    // The curve key is absent from this notification, so this covers the missing value, while the
    // duration above covers one of the wrong type.
    EXPECT_EQ(Keyboard::animationCurve(odd), 0);
    // Here the user info itself is null, so the lookup has no object to search.
    const core::Notification empty{Keyboard::kWillHideNotification, nullptr, nullptr};
    EXPECT_EQ(Keyboard::frameEnd(empty), Rect());
}

TEST(Keyboard, PadsAreLowerThanTextKeyboardsAndSitAtTheBottom) {
    const Rect text = Keyboard::frameFor(KeyboardType::Default);
    const Rect pad = Keyboard::frameFor(KeyboardType::NumberPad);
    EXPECT_EQ(text.maxY(), 667);
    EXPECT_EQ(pad.maxY(), 667);
    EXPECT_EQ(pad.width(), 375);
    EXPECT_LT(pad.height(), text.height());
}

}  // namespace
}  // namespace ui
