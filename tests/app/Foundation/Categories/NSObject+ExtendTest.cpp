/*
 * Checks that the address text is "0x" plus hex digits that parse back to the pointer's value, and
 * differs between two live objects.
 */
#include "app/Foundation/Categories/NSObject+Extend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

TEST(NSObjectExtend, AddressIsThePointerInHex) {
    int value = 0;
    const std::string text = address(&value);
    ASSERT_EQ(text.rfind("0x", 0), 0u);
    EXPECT_EQ(std::strtoull(text.c_str() + 2, nullptr, 16), reinterpret_cast<std::uintptr_t>(&value));
    EXPECT_NE(address(&value), address(&text));
}

}  // namespace
