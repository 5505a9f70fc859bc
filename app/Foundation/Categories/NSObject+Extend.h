#pragma once

#include <string>

// The object's address as "%p" text, such as 0x7ffd5e8c3a10.
std::string address(const void* object);
