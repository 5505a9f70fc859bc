#include "app/Foundation/ZOPPhoneField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PhoneField, AChangeIsAllowedWhileTheNumberStaysWithinElevenCharacters) {
    struct Case {
        std::string text;
        ui::TextRange range;
        std::string replacement;
        bool allowed;
    };
    const Case cases[] = {
        {"", {0, 0}, "1", true},
        {"1381234567", {10, 0}, "8", true},             // the eleventh digit
        {"13812345678", {11, 0}, "9", false},           // a twelfth
        {"13812345678", {5, 0}, "9", false},            // also in the middle
        {"", {0, 0}, "13812345678", true},              // eleven pasted at once
        {"", {0, 0}, "138123456789", false},            // twelve pasted at once
        {"13812345678", {3, 4}, "0000", true},          // a selection replaced by as many
        {"13812345678", {3, 4}, "00000", false},        // by one more
        {"13812345678", {0, 11}, "13912345678", true},  // the whole number replaced
        {"13812345678", {10, 1}, "", true},             // deleting
        {"138123456789012", {14, 1}, "", true},         // deleting from a number already too long
        {"138123456789012", {14, 1}, "3", true},        // replacing one of its digits by one
        {"138123456789012", {15, 0}, "3", false},       // but not lengthening it
        {"1381234567", {20, 5}, "8", true},             // a range past the end counts from the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZOPPhoneField::allowsChange(c.text, c.range, c.replacement), c.allowed)
            << "'" << c.text << "' [" << c.range.location << ", " << c.range.length << ") <- '"
            << c.replacement << "'";
    }
}

}  // namespace
