#include "gateway/lib/AnswerText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// What the JSON library itself writes for an answer.
std::string libraryText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(AnswerText, WritesWhatTheJsonLibraryWrites) {
    const nlohmann::json cases[] = {
        nullptr,
        true,
        false,
        0,
        -1,
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::uint64_t>::max(),
        120.12,
        -0.5,
        1e300,
        30.0,
        std::numeric_limits<double>::quiet_NaN(),
        "",
        "plain",
        "翠苑一区 ¥22.00 🍜",
        "quote \" backslash \\ slash / tab \t newline \n return \r",
        std::string("controls \b \f \x01 \x1f \x7f end"),
        std::string("a nul \0 inside", 15),
        "\"\\",
        std::string("not UTF-8 \xff\xfe here"),
        std::string("cut short \xe4\xb8"),
        nlohmann::json::object(),
        nlohmann::json::array(),
        {{"code", 200}, {"msg", "success"}, {"data", nullptr}},
        {{"b", {1, 2.5, "x", {{"nested", nlohmann::json::array({nullptr, false})}}}}, {"a", "中文"}},
        {{std::string("key \xff"), 1}, {"key \"quoted\"", "v"}},
        nlohmann::json::binary({1, 2, 3}),
    };
    for (const auto& value : cases) {
        EXPECT_EQ(gw::AnswerText::write(value), libraryText(value)) << libraryText(value);
    }
}

TEST(AnswerText, AnswersOfEverySizeOneAfterAnother) {
    // Each answer starts in room the size of the one before: a smaller or a larger one must come out whole.
    for (const std::size_t length :
         {std::size_t{10000}, std::size_t{3}, std::size_t{0}, std::size_t{70000}}) {
        const nlohmann::json answer = {{"data", std::string(length, 'x')}};
        EXPECT_EQ(gw::AnswerText::write(answer), libraryText(answer));
    }
}

}  // namespace
