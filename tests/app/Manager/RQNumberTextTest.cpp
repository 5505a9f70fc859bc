/*
 * Checks a number writer that is expected to give the same text as printf's "%.16g". One test
 * holds chosen values with their texts, the other compares the writer with the standard library
 * over 200000 generated values.
 */
#include "app/Manager/RQNumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

// The writer returns a length, and the string is built from exactly that many characters, so no
// terminator is needed.
std::string written(double value) {
    char buffer[RQNumberText::kRoom];
    return std::string(buffer, RQNumberText::write(buffer, value));
}

// The reference text: general format with sixteen digits, where ptr marks the end of what was
// written.
std::string printed(double value) {
    char buffer[64];
    return std::string(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 16).ptr);
}

TEST(RQNumberText, WritesSixteenSignificantDigitsAsPrintfDoes) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {120.13522, "120.13522"},
        {-30.29011, "-30.29011"},
        {1.0, "1"},
        {120.0, "120"},
        {9.2, "9.199999999999999"},  // the nearest double lies below, and sixteen digits show it
        {0.1 + 0.2, "0.3"},
        {116.39712812345678, "116.3971281234568"},
        {1e15 + 0.5, "1000000000000000"},  // a tie goes to the even digit
        {1e15 + 1.5, "1000000000000002"},
        {9999999999999998.0, "9999999999999998"},
        {1e16, "1e+16"},
        {12345678901234567.0, "1.234567890123457e+16"},
        {0.5, "0.5"},
        {1e-7, "1e-07"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.value), c.text) << printed(c.value);
}

// Against the standard library's "%.16g" over values of every kind: any bit pattern, binary fractions,
// decimal amounts and coordinates, whole numbers with a half near the sixteen-digit limit, powers of ten.
TEST(RQNumberText, AgreesWithTheStandardLibraryEverywhere) {
    // A fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937_64 random(20161213);
    int differing = 0;
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 5) {
            case 0:
                value = std::bit_cast<double>(random());
                break;
            case 1:
                // Dropping 11 of 64 bits leaves 53, which a double holds exactly.
                value = std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60));
                break;
            case 2:
                value = static_cast<double>(random() % 100000000) / 1e5;
                break;
            case 3:
                value = static_cast<double>(random() % 10000000000000000ULL) + 0.5;
                break;
            default:
                value =
                    std::pow(10.0, static_cast<double>(random() % 17)) - static_cast<double>(random() % 2);
                break;
        }
        // The kinds repeat every five steps and five is odd, so each kind occurs with both signs.
        if (i % 2 == 1) value = -value;
        // Comparing text lets NaN patterns match too. Only the first five differences are printed,
        // but all are counted.
        if (written(value) != printed(value) && ++differing <= 5) {
            ADD_FAILURE() << printed(value) << " written as " << written(value);
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
