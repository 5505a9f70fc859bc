#pragma once

#include <optional>
#include <string>
#include <string_view>

// The checks of the sign-in and registration forms, and how the screens show numbers and passwords.
namespace ZOPAccountCheck {

// The problems of a form, one line each ending in a line break, phone first: "手机号码格式不正确\n" when the
// number fails the mobile test, "密码不能少于6位\n" when a password is given and has fewer than 6
// characters (UTF-16 units). Empty when the form is fine.
std::string formProblems(std::string_view mobile, const std::optional<std::string>& password);

// Shows the problems, without the last line's break, in one alert with "确定" (titled "出错了" unless another
// title is given) and answers true; answers false, showing nothing, when there are none.
bool showProblems(const std::string& problems, const char* title = nullptr);

// Whether a text holds at least `count` characters (UTF-16 units).
bool hasAtLeast(std::string_view text, std::size_t count);

// The number as the change-password notice shows it: characters 4 to 7 as "****" ("138****0000"). A number
// of fewer than 7 characters is shown as it is, since nothing of it could be hidden that way.
std::string maskedMobile(std::string_view mobile);

// What travels in place of a password: the lower-case hex MD5 of its UTF-8 bytes.
std::string passwordDigest(std::string_view password);

}  // namespace ZOPAccountCheck
