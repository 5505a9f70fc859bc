#include "app/Account/ZOPAccountCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(AccountCheck, FormProblemsListPhoneFirstOneLineEach) {
    struct Case {
        std::string mobile;
        std::optional<std::string> password;
        std::string problems;
    };
    const std::string phone = "手机号码格式不正确\n";
    const std::string password = "密码不能少于6位\n";
    const std::vector<Case> cases{
        {"13800000000", "123456", ""},       {"13800000000", "12345", password},
        {"1380000000", "123456", phone},    // 10 digits
        {"138000000000", "123456", phone},  // 12 digits
        {"23800000000", "123456", phone},   // not starting with 1
        {"1380000000a", "123456", phone},   // a letter
        {"138 0000 000", "123456", phone},  // spaces count as characters
        {"１3800000000", "123456", phone},  // a full-width digit
        {"", "", phone + password},          {"1380000000", "12345", phone + password},
        {"13800000000", "密码六个字符", ""},  // six characters, more bytes
        {"13800000000", "😀😀aa", ""},          // two units per emoji: 6 units
        {"13800000000", "😀😀a", password},     // 5 units
        {"1380000000", std::nullopt, phone},  // the SMS form checks the number only
        {"13800000000", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZOPAccountCheck::formProblems(c.mobile, c.password), c.problems)
            << c.mobile << " / " << c.password.value_or("(none)");
    }
}

TEST(AccountCheck, MaskedMobileHidesTheMiddleOfNumbersLongEnough) {
    struct Case {
        std::string mobile;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"13800000000", "138****0000"},
        {"13812345678", "138****5678"},
        {"1234567", "123****"},  // the shortest number with four characters to hide
        {"123456", "123456"},    // shorter: shown as it is rather than cut wrongly
        {"138", "138"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ZOPAccountCheck::maskedMobile(c.mobile), c.shown) << c.mobile;
}

TEST(AccountCheck, PasswordsTravelAsLowerCaseMd5OfTheirUtf8Bytes) {
    EXPECT_EQ(ZOPAccountCheck::passwordDigest("123456"), "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(ZOPAccountCheck::passwordDigest("密码123"), "d18902dd4cc8df459a9e769dc749888d");
    EXPECT_EQ(ZOPAccountCheck::passwordDigest(" 123456 "), "45b658572d2995182a8e9d820e53b47f")
        << "nothing is trimmed";
}

}  // namespace
