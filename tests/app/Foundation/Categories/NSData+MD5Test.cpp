#include "app/Foundation/Categories/NSData+MD5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NSDataMD5, DigestsEveryByte) {
    EXPECT_EQ(MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Unlike the text digest, data keeps going past a NUL byte.
    EXPECT_NE(MD5(std::string("abc\0def", 7)), MD5("abc"));
    EXPECT_EQ(MD5(std::string("\0", 1)), "93b885adfe0da089cdf634904fd59f71");
    // UTF-8 bytes of a Chinese text.
    EXPECT_EQ(MD5("中文").size(), 32u);
    EXPECT_EQ(MD5("中文"), MD5("\xE4\xB8\xAD\xE6\x96\x87"));
}

}  // namespace
