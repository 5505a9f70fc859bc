#pragma once

#include <string>
#include <string_view>

// MD5 of all the bytes as 32 lower-case hex digits. The gateway client signs every request with it.
std::string MD5(std::string_view bytes);
