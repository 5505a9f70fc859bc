#include "app/Model/Mapping/JSONValueMapping.h"

#include <gtest/gtest.h>

#include <limits>

using nlohmann::json;

namespace {

struct IntegerCase {
    const char* input;
    std::int64_t expected;
};

TEST(JSONValueMapping, IntegerCoercion) {
    const IntegerCase cases[] = {
        IntegerCase{"42", 42},
        IntegerCase{"-7", -7},
        IntegerCase{"\"123\"", 123},
        IntegerCase{"\"  -15\"", -15},
        IntegerCase{"\"+8\"", 8},
        IntegerCase{"\"12元\"", 12},
        IntegerCase{"\"12.9\"", 12},
        IntegerCase{"\"abc\"", 0},
        IntegerCase{"\"\"", 0},
        IntegerCase{"12.9", 12},
        IntegerCase{"-12.9", -12},
        IntegerCase{"true", 1},
        IntegerCase{"false", 0},
        IntegerCase{"null", 77},
        IntegerCase{"\"99999999999999999999\"", std::numeric_limits<std::int64_t>::max()},
        IntegerCase{"\"-99999999999999999999\"", std::numeric_limits<std::int64_t>::min()},
        IntegerCase{"18446744073709551615", std::numeric_limits<std::int64_t>::max()},
        IntegerCase{"1e300", std::numeric_limits<std::int64_t>::max()},
        IntegerCase{"-1e300", std::numeric_limits<std::int64_t>::min()}};
    for (const IntegerCase& c : cases) {
        std::int64_t out = 77;
        std::string error;
        ASSERT_TRUE(jsonmodel::read(json::parse(c.input), out, error)) << c.input << ": " << error;
        EXPECT_EQ(out, c.expected) << c.input;
    }
}

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(JSONValueMapping, TextCoercion) {
    const TextCase cases[] = {
        TextCase{"\"12.50\"", "12.50"}, TextCase{"1234567890123", "1234567890123"},
        TextCase{"-3", "-3"},           TextCase{"18446744073709551615", "18446744073709551615"},
        TextCase{"12.5", "12.5"},       TextCase{"0.1", "0.1"},
        TextCase{"true", "1"},          TextCase{"false", "0"},
        TextCase{"null", "unchanged"},  TextCase{"\"\"", ""}};
    for (const TextCase& c : cases) {
        std::string out = "unchanged";
        std::string error;
        ASSERT_TRUE(jsonmodel::read(json::parse(c.input), out, error)) << c.input << ": " << error;
        EXPECT_EQ(out, c.expected) << c.input;
    }
}

struct DoubleCase {
    const char* input;
    double expected;
};

TEST(JSONValueMapping, DoubleCoercion) {
    const DoubleCase cases[] = {DoubleCase{"116.397128", 116.397128},
                                DoubleCase{"3", 3.0},
                                DoubleCase{"\"39.916527\"", 39.916527},
                                DoubleCase{"\" -2.5km\"", -2.5},
                                DoubleCase{"\".5\"", 0.5},
                                DoubleCase{"\"x1\"", 0.0},
                                DoubleCase{"\"inf\"", 0.0},
                                DoubleCase{"\"nan\"", 0.0},
                                DoubleCase{"\"1e999\"", 0.0},
                                DoubleCase{"true", 1.0},
                                DoubleCase{"null", -1.0}};
    for (const DoubleCase& c : cases) {
        double out = -1.0;
        std::string error;
        ASSERT_TRUE(jsonmodel::read(json::parse(c.input), out, error)) << c.input << ": " << error;
        EXPECT_DOUBLE_EQ(out, c.expected) << c.input;
    }
}

struct FlagCase {
    const char* input;
    bool expected;
};

TEST(JSONValueMapping, FlagCoercion) {
    const FlagCase cases[] = {
        FlagCase{"true", true},    FlagCase{"1", true},        FlagCase{"0", false},
        FlagCase{"0.5", true},     FlagCase{"\"1\"", true},    FlagCase{"\"0\"", false},
        FlagCase{"\"007\"", true}, FlagCase{"\"YES\"", true},  FlagCase{"\"true\"", true},
        FlagCase{"\"no\"", false}, FlagCase{"\" -0\"", false}, FlagCase{"\"\"", false}};
    for (const FlagCase& c : cases) {
        bool out = false;
        std::string error;
        ASSERT_TRUE(jsonmodel::read(json::parse(c.input), out, error)) << c.input << ": " << error;
        EXPECT_EQ(out, c.expected) << c.input;
    }
}

TEST(JSONValueMapping, WrongShapesFailWithAReason) {
    std::string error;
    std::int64_t integer = 0;
    std::string text;
    double number = 0;
    bool flag = false;
    std::vector<std::int64_t> list;
    EXPECT_FALSE(jsonmodel::read(json::object(), integer, error));
    EXPECT_NE(error.find("object"), std::string::npos);
    EXPECT_FALSE(jsonmodel::read(json::array(), text, error));
    EXPECT_FALSE(jsonmodel::read(json::object(), number, error));
    EXPECT_FALSE(jsonmodel::read(json::array({1}), flag, error));
    EXPECT_FALSE(jsonmodel::read(json("1,2"), list, error));
    EXPECT_NE(error.find("array"), std::string::npos);
}

TEST(JSONValueMapping, ArraysOfScalarsCoerceEachElement) {
    std::vector<std::string> texts;
    std::string error;
    ASSERT_TRUE(jsonmodel::read(json::parse(R"([1, "two", 3.5, null])"), texts, error)) << error;
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "two", "3.5", ""}));

    std::vector<std::int64_t> numbers{9};
    EXPECT_FALSE(jsonmodel::read(json::parse(R"([1, {}])"), numbers, error));
    EXPECT_EQ(numbers, std::vector<std::int64_t>{9}) << "a failed array leaves the member as it was";
    EXPECT_NE(error.find("[1]"), std::string::npos) << error;
}

TEST(JSONValueMapping, RawJsonMembersKeepTheValueAsItCame) {
    json out;
    std::string error;
    json value = json::parse(R"([{"a": 1}, "b", 2])");
    ASSERT_TRUE(jsonmodel::read(value, out, error));
    EXPECT_EQ(out, value);
    EXPECT_EQ(jsonmodel::write(out), value);
}

}  // namespace
