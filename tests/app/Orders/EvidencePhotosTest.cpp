// The photo bookkeeping of the order forms, with uploads answered by the test in any order.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Orders/ZOPEvidencePhotos.h"
#include "platform/ui/views/Accessibility.h"

namespace {

// The fixture stands in for the upload service: an upload started by `photos` is kept in `uploads`
// until a test answers it by its index, which is the order of starting and not the photo's present
// place.
class EvidencePhotos : public ::testing::Test {
  protected:
    EvidencePhotos() {
        // The hook belongs to the class rather than to one object, and it captures `this`, so it
        // has to be taken off again when the fixture goes.
        ZOPEvidencePhotos::setUploadForTesting([this](const ui::Image& image, RQNetAPIClient::Block block) {
            uploads.push_back({image, std::move(block)});
            return RQNetAPIClient::Task();
        });
        // Members are built before this body runs, so `photos` exists here although it is declared
        // further down.
        photos->setFailed([this](const std::string& message, const std::optional<ui::Image>& removed) {
            failures.push_back({message, removed});
        });
    }
    // Without this, an upload begun by a later test would call into a destroyed fixture.
    ~EvidencePhotos() override { ZOPEvidencePhotos::setUploadForTesting({}); }

    // Photos of different shades compare unequal, which is how the tests tell whose photo was kept
    // or taken away.
    static ui::Image photo(int shade) { return ui::Image::solid(ui::Color::rgb255(shade, shade, shade)); }
    // A 200 answer with the address under "data" and no error. at() throws if that upload was
    // never started.
    void succeed(std::size_t upload, const std::string& url) {
        uploads.at(upload).block({{"code", 200}, {"data", url}}, std::nullopt);
    }
    void fail(std::size_t upload, const std::string& message) {
        uploads.at(upload).block(nullptr, ZOPError::server(500, {{"code", 500}, {"msg", message}}));
    }

    struct Upload {
        ui::Image image;
        RQNetAPIClient::Block block;
    };
    // What the failure callback was told; `removed` is empty when the photo had already gone.
    struct Failure {
        std::string message;
        std::optional<ui::Image> removed;
    };
    std::shared_ptr<ZOPEvidencePhotos> photos = std::make_shared<ZOPEvidencePhotos>();
    std::vector<Upload> uploads;
    std::vector<Failure> failures;
};

TEST_F(EvidencePhotos, AddressesFollowThePhotosWhateverOrderTheUploadsFinish) {
    const ui::Image a = photo(10), b = photo(20), c = photo(30);
    for (const auto& image : {a, b, c}) photos->add(image);
    ASSERT_EQ(uploads.size(), 3u) << "each photo's upload starts as it is added";
    EXPECT_TRUE(uploads[0].image == a);
    EXPECT_TRUE(photos->isFull());
    EXPECT_TRUE(photos->isUploading());

    // The last photo answers first: its address goes to slot 2 while slots 0 and 1 stay as empty
    // strings, which joinedUrls() leaves out.
    succeed(2, "https://x/c.jpg");
    EXPECT_EQ(photos->slots(), (std::vector<std::string>{"", "", "https://x/c.jpg"}));
    succeed(0, "https://x/a.jpg");
    EXPECT_TRUE(photos->isUploading());
    EXPECT_EQ(photos->joinedUrls(), "https://x/a.jpg,https://x/c.jpg")
        << "only the finished ones, in photo order";
    succeed(1, "https://x/b.jpg");
    EXPECT_FALSE(photos->isUploading());
    EXPECT_EQ(photos->joinedUrls(), "https://x/a.jpg,https://x/b.jpg,https://x/c.jpg");
    EXPECT_TRUE(failures.empty());
}

TEST_F(EvidencePhotos, AFailedUploadTakesItsPhotoAndSlotAway) {
    const ui::Image a = photo(10), b = photo(20), c = photo(30);
    for (const auto& image : {a, b, c}) photos->add(image);
    succeed(0, "https://x/a.jpg");
    fail(1, "上传失败");
    // The failure of b has moved c from place 2 to place 1, so this answer must find its photo and
    // not the index it was added at.
    succeed(2, "https://x/c.jpg");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, "上传失败");
    ASSERT_TRUE(failures[0].removed.has_value());
    EXPECT_TRUE(*failures[0].removed == b);
    ASSERT_EQ(photos->count(), 2u);
    EXPECT_TRUE(photos->images()[1] == c);
    EXPECT_EQ(photos->joinedUrls(), "https://x/a.jpg,https://x/c.jpg");
    EXPECT_FALSE(photos->isFull());
}

TEST_F(EvidencePhotos, AnAnswerWithoutAnAddressFailsWithoutText) {
    struct Case {
        const char* name;
        nlohmann::json answer;
    };
    // All three answers report success with no error, yet hold no usable address: an empty string,
    // a missing field and the number 7.
    for (const Case& c : std::vector<Case>{{"empty text", {{"code", 200}, {"data", ""}}},
                                           {"no data", {{"code", 200}}},
                                           {"a number", {{"code", 200}, {"data", 7}}}}) {
        SCOPED_TRACE(c.name);
        failures.clear();
        photos->add(photo(40));
        // `uploads` grows from case to case, so the upload just started is the last one.
        uploads.back().block(c.answer, std::nullopt);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].message, "") << "no error text, so no HUD";
        EXPECT_TRUE(failures[0].removed.has_value());
        EXPECT_EQ(photos->count(), 0u);
    }
}

TEST_F(EvidencePhotos, APhotoDeletedDuringItsUploadIgnoresTheResult) {
    const ui::Image a = photo(10), b = photo(20);
    photos->add(a);
    photos->add(b);
    ASSERT_TRUE(photos->remove(a));
    EXPECT_FALSE(photos->remove(a)) << "gone already";
    // With a gone, b sits in slot 0. The late answer for a must not land there, though a had that
    // place when its upload began.
    succeed(0, "https://x/a.jpg");
    EXPECT_EQ(photos->slots(), (std::vector<std::string>{""})) << "b's slot is untouched";

    photos->removeAt(0);
    fail(1, "网络不给力");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, "网络不给力") << "the failure is still told";
    EXPECT_FALSE(failures[0].removed.has_value()) << "nothing left to take away";
}

TEST_F(EvidencePhotos, ACancelledUploadIsAFailedOneSoTheFormCanStillBeSent) {
    const ui::Image a = photo(10), b = photo(20);
    photos->add(a);
    photos->add(b);
    succeed(1, "https://x/b.jpg");
    // The block is called directly because fail() would build a server error with a text, and a
    // cancellation has none.
    uploads[0].block(nullptr, ZOPError(ZOPError::kURLDomain, ZOPError::kURLCancelled));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, "") << "a cancellation has no text of its own";
    ASSERT_TRUE(failures[0].removed.has_value());
    EXPECT_TRUE(*failures[0].removed == a);
    EXPECT_FALSE(photos->isUploading()) << "no photo is left waiting for an answer that will not come";
    EXPECT_EQ(photos->joinedUrls(), "https://x/b.jpg");
}

// The photo row changes away from the focus (the camera button, the viewer's delete): each photo that comes
// or goes, by the resident's hand or a failed upload, is said with its place and how many there are now.
TEST_F(EvidencePhotos, EachPhotoThatComesOrGoesIsSaid) {
    using Said = std::vector<std::string>;
    const ui::Image a = photo(10), b = photo(20), c = photo(30);
    // Taking the announcements also empties the list, so each later check sees just what was said
    // since the one before.
    ui::detail::takeAnnouncements();
    for (const auto& image : {a, b, c}) photos->add(image);
    EXPECT_EQ(ui::detail::takeAnnouncements(),
              (Said{"已添加凭证 1，共 1 张", "已添加凭证 2，共 2 张", "已添加凭证 3，共 3 张"}));
    fail(1, "上传失败");
    EXPECT_EQ(ui::detail::takeAnnouncements(), Said{"已移除凭证 2，剩 2 张"});
    // After b went, c is photo 2 of 2, so it is said as 2 with 1 left; a then goes as 1 with 0
    // left.
    ASSERT_TRUE(photos->remove(c));
    photos->removeAt(0);
    EXPECT_EQ(ui::detail::takeAnnouncements(), (Said{"已移除凭证 2，剩 1 张", "已移除凭证 1，剩 0 张"}));
    EXPECT_FALSE(photos->remove(a));
    // Removing from an empty list, and the late failure of a photo already removed, must both stay
    // silent.
    photos->removeAt(0);
    fail(0, "上传失败");
    EXPECT_EQ(ui::detail::takeAnnouncements(), Said{}) << "nothing was there to go";
}

TEST_F(EvidencePhotos, ResultsAfterTheOwnerLetGoChangeNothing) {
    photos->add(photo(10));
    auto block = uploads[0].block;
    // The fixture's pointer is let go before the answers come, so the block runs with its owner
    // released, and neither the address nor the cancellation may reach the failure callback.
    photos.reset();
    block({{"code", 200}, {"data", "https://x/a.jpg"}}, std::nullopt);
    block(nullptr, ZOPError(ZOPError::kURLDomain, ZOPError::kURLCancelled));
    EXPECT_TRUE(failures.empty());
}

}  // namespace
