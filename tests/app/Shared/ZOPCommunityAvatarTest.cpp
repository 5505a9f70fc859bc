/*
 * Checks how a community's default picture is drawn from its title and cached under a key made
 * from its id. The expected bytes come from calling the same drawing function directly. The image
 * cache is shared and reaches the disk, so the fixture clears its key around each test.
 */
#include <gtest/gtest.h>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Shared/ZOPCommunity+Avatar.h"
#include "platform/net/ImageCache.h"

namespace {

class ZOPCommunityAvatar : public ::testing::Test {
  protected:
    void SetUp() override {
        community.id = 4242;
        community.title = "翠苑一区";
        // The id must be set first, because the key is built from it.
        net::ImageCache::shared().remove(defaultAvatarImageKey(community));
    }
    void TearDown() override { net::ImageCache::shared().remove(defaultAvatarImageKey(community)); }
    ZOPCommunity community;
};

TEST_F(ZOPCommunityAvatar, DrawsTheNameOnceAndKeepsItOnDisk) {
    EXPECT_EQ(defaultAvatarImageKey(community), "ZOPCommunityAvatar_4242");
    const ui::Image drawn = defaultAvatarImage(community);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn.pngData(), createImageWithTitle("翠苑一区").pngData());
    auto& cache = net::ImageCache::shared();
    ASSERT_TRUE(cache.diskImageData("ZOPCommunityAvatar_4242").has_value());

    // A stored picture answers from then on, whatever the title says now.
    const ui::Image other = ui::Image::solid(ui::Color::red(), {20, 20}, 2);
    // The replacement differs in size and colour from a drawn title, so a redraw could not pass
    // for it.
    cache.store("ZOPCommunityAvatar_4242", other.pngData());
    community.title = "嘉绿苑";
    EXPECT_EQ(defaultAvatarImage(community).size(), other.size());
    EXPECT_EQ(defaultAvatarImage(community).pngData(), ui::Image::fromData(other.pngData(), 2.0).pngData());
}

TEST_F(ZOPCommunityAvatar, UnreadableCachedBytesAreDrawnAgain) {
    net::ImageCache::shared().store(defaultAvatarImageKey(community), "not a picture");
    const ui::Image drawn = defaultAvatarImage(community);
    EXPECT_EQ(drawn.pngData(), createImageWithTitle("翠苑一区").pngData());
    // The new drawing has also replaced the unreadable bytes on disk.
    EXPECT_EQ(net::ImageCache::shared().diskImageData(defaultAvatarImageKey(community)), drawn.pngData());
}

}  // namespace
