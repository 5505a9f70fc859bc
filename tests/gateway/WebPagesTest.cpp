#include "gateway/lib/Database.h"
#include "gateway/lib/WebPages.h"

#include "tests/gateway/support/GatewayFixture.h"

#include <gtest/gtest.h>

namespace {

using WebPagesTest = gwtest::GatewayFixture;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(WebPagesTest, ServesTheProductsPagesOverHttps) {
    struct Case {
        const char* path;
        const char* mustShow;
    };
    const Case cases[] = {
        {"/h5/notice.html?id=1&community_id=1", "停水通知"},
        {"/h5/steward.html?community_id=1", "王管家"},
        {"/h5/steward.html?community_id=3", "本社区暂无管家"},
        {"/h5/groupbuy.html", "quilvane://placeorder?id=2"},
        // A group's shared page joins that group on its order form.
        {"/group/group.html?id=3", "href='quilvane://placeorder?id=3'"},
        {"/h5/rule.html?v=2", "活动规则"},
        {"/h5/logistics.html?id=1", "订单已提交"},
        {"/group/rule.html", "活动规则"},
        {"/h5/campaign.html?v=2&community_id=1", "quilvane://addtocart?team="},
    };
    for (const auto& c : cases) {
        const auto answer = client->get(c.path);
        EXPECT_EQ(answer.status, 200) << c.path;
        EXPECT_EQ(answer.contentType, "text/html; charset=utf-8") << c.path;
        EXPECT_TRUE(contains(answer.body, c.mustShow)) << c.path << ": " << answer.body.substr(0, 300);
    }
    // The campaign's buttons talk through every bridge link, with the shop and its goods as JSON.
    const std::string campaign = client->get("/h5/campaign.html").body;
    for (const char* link :
         {"quilvane://share?method=immediately", "quilvane://showcart", "quilvane://remind?", "method=set",
          "method=query", "\"partner_id\":1", "\"vuz\":1"}) {
        EXPECT_TRUE(contains(campaign, link)) << link;
    }
    EXPECT_TRUE(contains(campaign, "提醒我")) << "the item that is not on sale yet";
    EXPECT_FALSE(contains(campaign, "土鸡蛋")) << "the item whose sale is over";
}

TEST_F(WebPagesTest, AStewardWithoutNumberOrPhotoOffersNoCallAndThePlainPhoto) {
    const std::string withNumber = client->get("/h5/steward.html?community_id=1").body;
    EXPECT_TRUE(contains(withNumber, "href='tel:13900000001'"));
    const std::string without = client->get("/h5/steward.html?community_id=2").body;
    ASSERT_TRUE(contains(without, "陈管家"));
    EXPECT_FALSE(contains(without, "tel:")) << "no call to nobody";
    EXPECT_FALSE(contains(without, "联系管家"));
    EXPECT_TRUE(contains(without, "pictures/steward.png'")) << "no broken picture";
}

TEST_F(WebPagesTest, UnknownPagesAndNoticesAreNotFound) {
    for (const char* path :
         {"/h5/notice.html?id=999", "/h5/logistics.html?id=99999", "/h5/logistics.html", "/h5/nothing.html",
          "/h5/../gateway.sqlite", "/h5/Notice.html", "/h5/notice.htm"}) {
        EXPECT_EQ(client->get(path).status, 404) << path;
    }
}

TEST_F(WebPagesTest, TextFromTheDataIsEscaped) {
    gateway->withDatabase([](gw::Database& db) {
        db.run("UPDATE notices SET title = '<script>alert(1)</script>', txts = 'a & ''b''' WHERE id = 1");
    });
    const std::string notice = client->get("/h5/notice.html?id=1").body;
    EXPECT_FALSE(contains(notice, "<script>alert"));
    EXPECT_TRUE(contains(notice, "&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(contains(notice, "a &amp; &#39;b&#39;"));
}

TEST_F(WebPagesTest, TheLogisticsPageListsAnOrdersStepsNewestFirst) {
    gateway->withDatabase([](gw::Database& db) {
        db.run(
            "UPDATE orders SET order_md5 = '0123456789abcdef0123456789abcdef', create_time = 1700000000, "
            "pay_time = 1700000060, delivering_time = 1700000120, delivering2_time = 0, delivered_time = 0 "
            "WHERE id = 1");
    });
    const std::string page = client->get("/h5/logistics.html?id=1").body;
    const auto submitted = page.find("订单已提交");
    const auto paid = page.find("订单已付款");
    const auto taken = page.find("商家已接单");
    ASSERT_NE(submitted, std::string::npos);
    ASSERT_NE(paid, std::string::npos);
    ASSERT_NE(taken, std::string::npos);
    EXPECT_LT(taken, paid);
    EXPECT_LT(paid, submitted);
    EXPECT_FALSE(contains(page, "包裹已发出")) << "a step not taken yet";
    EXPECT_TRUE(contains(page, "89ABCDEF01234567")) << "the order number residents see";
    EXPECT_TRUE(contains(page, "2023-11-15 06:14")) << "Beijing time";
}

}  // namespace
