/*
 * Checks that version returns the main bundle's build number, for both the real bundle and a
 * replaced one.
 */
#include "app/Foundation/Categories/UIApplication+Extend.h"

#include "platform/core/Bundle.h"

#include <gtest/gtest.h>

namespace {

TEST(UIApplicationExtend, VersionIsTheBuildNumber) {
    EXPECT_EQ(version(), core::Bundle::main().buildNumber());
    // The short version and build number differ, so returning the wrong one would show.
    core::Bundle::setMainForTesting({.shortVersion = "2.3.0",
                                     .buildNumber = "231",
                                     .identifier = "x",
                                     .executableName = "x",
                                     .resourcesPath = "/"});
    EXPECT_EQ(version(), "231");
    core::Bundle::resetMainForTesting();
}

}  // namespace
