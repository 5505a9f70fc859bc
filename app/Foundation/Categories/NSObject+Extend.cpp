/*
 * Formats a pointer as text through a fixed 32-byte buffer.
 */
#include "app/Foundation/Categories/NSObject+Extend.h"

#include <cstdio>

std::string address(const void* object) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", object);
    return text;
}
