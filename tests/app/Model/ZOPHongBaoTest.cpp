/*
 * Exercises the values a coupon derives from its stored fields: label, status, cart flag and
 * new-user mark. Several fall back from the coupon to its shop or depend on the clock, so the
 * cases set the raw fields and read the accessors. The last test checks that a server answer fills
 * those same raw fields.
 */
#include <gtest/gtest.h>

#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPPartner.h"
#include "platform/core/RunLoop.h"

namespace {

std::shared_ptr<ZOPPartner> shop(const std::string& title, std::int64_t cartable) {
    auto partner = std::make_shared<ZOPPartner>();
    partner->title = title;
    partner->cartable = cartable;
    return partner;
}

// The first non-empty text wins. A shop with an empty title counts as no shop: type 2 then gives
// the type's own label. Types outside 1 to 3 give an empty label.
TEST(ZOPHongBao, LabelPrefersTitleThenShopThenType) {
    const struct {
        std::string title;
        std::shared_ptr<ZOPPartner> partner;
        std::int64_t type;
        std::string label;
    } cases[] = {
        {"满50减5", shop("好店", 0), 1, "满50减5"},
        {"", shop("好店", 0), 1, "好店"},
        {"", shop("", 0), 2, "邻家好店红包"},
        {"", nullptr, 1, "特卖到家红包"},
        {"", nullptr, 2, "邻家好店红包"},
        {"", nullptr, 3, "全场通用红包"},
        {"", nullptr, 4, ""},
        {"", nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        ZOPHongBao coupon;
        coupon.title = c.title;
        coupon.partner = c.partner;
        coupon.type = c.type;
        EXPECT_EQ(coupon.typeStr(), c.label) << "title '" << c.title << "' type " << c.type;
    }
}

TEST(ZOPHongBao, StatusTurnsExpiredAfterTheEndSecondOnTheDeviceClock) {
    // status() reads the main run loop's clock, so the time must be set before the cases run.
    core::RunLoop::main().setEpochSeconds(1'000'000);
    // Expiry only changes a stored 0: with the clock at 1000000, an end of 999999 turns 0 into 2
    // but leaves 1 as it is. An end equal to the clock has not passed yet.
    const struct {
        std::int64_t expire;
        std::int64_t stored;
        std::int64_t status;
    } cases[] = {
        {999'999, 0, 2}, {999'999, 1, 1}, {999'999, 2, 2}, {1'000'000, 0, 0}, {1'000'001, 0, 0},
    };
    for (const auto& c : cases) {
        ZOPHongBao coupon;
        coupon.expire = c.expire;
        coupon.rawStatus = c.stored;
        EXPECT_EQ(coupon.status(), c.status) << "expire " << c.expire << " stored " << c.stored;
    }
    // Cutting the clock down to whole seconds would make it equal to the end and give 0 here.
    core::RunLoop::main().setEpochSeconds(1'000'000.5);
    ZOPHongBao coupon;
    coupon.expire = 1'000'000;
    EXPECT_EQ(coupon.status(), 2) << "half a second past the end is past it";
}

TEST(ZOPHongBao, CartableFallsBackToTheShop) {
    ZOPHongBao coupon;
    EXPECT_EQ(coupon.cartable(), 0);
    coupon.partner = shop("", 1);
    EXPECT_EQ(coupon.cartable(), 1);
    // A non-zero value of the coupon's own beats the shop's 1; zero means the shop is asked, and
    // without a shop the result stays 0.
    coupon.rawCartable = 2;
    EXPECT_EQ(coupon.cartable(), 2);
}

TEST(ZOPHongBao, NewUserGiftIsMarkedByItsOrigin) {
    // The word is matched exactly, so a capital letter is enough to miss.
    for (const auto& [from, isNew] : {std::pair<std::string, std::int64_t>{"user", 1}, {"User", 0}, {"", 0}}) {
        ZOPHongBao coupon;
        coupon.from = from;
        EXPECT_EQ(coupon.isNewUser(), isNew) << from;
    }
}

TEST(ZOPHongBao, MapsTheServerAnswer) {
    auto coupon = ZOPHongBao::fromJSON(nlohmann::json::parse(
        R"({"id": 1, "amount": 5, "type": "2", "status": 1, "cartable": 1, "from": "user",
            "partner": {"id": 9, "title": "好店"}})"));
    ASSERT_TRUE(coupon);
    // The mapping converts between kinds: the number 5 becomes text, and the text "2" becomes a
    // number.
    EXPECT_EQ(coupon->amount, "5");
    EXPECT_EQ(coupon->type, 2);
    EXPECT_EQ(coupon->rawStatus, 1);
    EXPECT_EQ(coupon->cartable(), 1);
    // The answer carries no title, so the shop's name wins over the label of type 2.
    EXPECT_EQ(coupon->typeStr(), "好店");
    EXPECT_EQ(coupon->toJSON()["status"], 1);
}

}  // namespace
