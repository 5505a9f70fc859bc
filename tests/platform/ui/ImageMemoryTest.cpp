#include <gtest/gtest.h>

#include "platform/ui/drawing/ImageMemory.h"

namespace ui {
namespace {

// 10 x 10 points at 2x: 400 pixels, 1600 bytes.
Image picture() {
    return Image::solid(Color::red(), {10, 10}, 2);
}

TEST(ImageMemory, KeepsTheRecentWithinItsLimitAndFindsWhatIsStillHeld) {
    ImageMemory memory(2 * 1600);
    const Image held = picture();
    memory.store("held", held);
    memory.store("a", picture());
    memory.store("b", picture());
    // "held" was the least recently used: no longer kept, but its holder still has it, so it is found and
    // shared (the same pixels), and kept again as the most recent.
    EXPECT_EQ(memory.keptBytes(), 2u * 1600);
    EXPECT_EQ(memory.find("held"), held);
    // "a" has now left the kept pictures and nobody else holds it.
    EXPECT_TRUE(memory.find("a").isEmpty());
    EXPECT_FALSE(memory.find("b").isEmpty());
    EXPECT_EQ(memory.keptBytes(), 2u * 1600);
}

TEST(ImageMemory, FindingAPictureMakesItTheMostRecent) {
    ImageMemory memory(2 * 1600);
    memory.store("a", picture());
    memory.store("b", picture());
    EXPECT_FALSE(memory.find("a").isEmpty());
    memory.store("c", picture());
    EXPECT_FALSE(memory.find("a").isEmpty());
    EXPECT_TRUE(memory.find("b").isEmpty());
}

TEST(ImageMemory, APictureLargerThanTheLimitIsOnlyFoundWhileHeld) {
    ImageMemory memory(1000);
    Image held = picture();
    memory.store("large", held);
    EXPECT_EQ(memory.keptBytes(), 0u);
    EXPECT_EQ(memory.find("large"), held);
    held = Image();
    EXPECT_TRUE(memory.find("large").isEmpty());
}

TEST(ImageMemory, StoringAgainReplacesAndClearingForgetsAll) {
    ImageMemory memory(10 * 1600);
    const Image first = picture();
    const Image second = picture();
    memory.store("key", first);
    memory.store("key", second);
    EXPECT_EQ(memory.find("key"), second);
    EXPECT_EQ(memory.keptBytes(), 1600u);
    memory.store("empty", Image());
    EXPECT_TRUE(memory.find("empty").isEmpty());
    memory.clear();
    EXPECT_EQ(memory.keptBytes(), 0u);
    EXPECT_TRUE(memory.find("key").isEmpty());
}

}  // namespace
}  // namespace ui
