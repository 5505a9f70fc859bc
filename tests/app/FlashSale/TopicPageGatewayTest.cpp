// The topic page against the stand-in gateway: opened by the "fbitopic" route, filling the cart, and its
// screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/FlashSale/Public/ZOPFlashSaleScreens.h"
#include "app/FlashSale/ZOPFBITeamCell.h"
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"
#include "app/FlashSale/ZOPVuzSubjectViewController.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlRoute.h"
#include "platform/host/Screenshot.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The stand-in gateway, the flash-sale screens registered and a stage to push pages on.
class TopicOnGateway {
  public:
    // The gateway starts and the screens are registered before a test can open a page: `open` gets
    // its page from the registry, and the page then loads from the gateway.
    TopicOnGateway() {
        resident.startGateway();
        registerFlashSaleScreens();
    }
    // The body runs while the stage still exists, so the HUD can be cleared and running work can
    // settle first. The cart and the screen registry are shared by the whole process and would
    // otherwise carry over into the next test.
    ~TopicOnGateway() {
        stage.clearHud();
        stage.settle(2.0);
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        ZOPScreenRegistry::shared().resetForTesting();
    }
    // The page the "fbitopic" route opens for the topic, with the link's title when given.
    std::shared_ptr<ZOPVuzSubjectViewController> open(std::int64_t topicId, const std::string& title = "") {
        const auto* route = ZOPUrlRoute::find("fbitopic");
        EXPECT_NE(route, nullptr);
        ZOPUrlRouteArguments arguments;
        arguments.query["topic_id"] = std::to_string(topicId);
        // An empty title leaves the key out altogether, so the route sees a link without a title,
        // not one with a blank title.
        if (!title.empty()) arguments.query["title"] = title;
        // The registry returns a general screen. If it is null or of another type the cast gives
        // null, nothing is pushed, and the caller's ASSERT stops the test.
        auto page = std::dynamic_pointer_cast<ZOPVuzSubjectViewController>(
            ZOPScreenRegistry::shared().makeScreen(route->screen, *route->properties(arguments)));
        EXPECT_NE(page, nullptr);
        if (page) stage.push(page);
        return page;
    }
    // A null request means that loading has ended, not that it succeeded: topic 99 passes here too
    // and has no goods.
    bool loaded(const ZOPVuzSubjectViewController& page) {
        return qvtest::Resident::waitFor([&page] { return page.request() == nullptr; });
    }
    // Lets the pictures arrive from the gateway, then shoots the window.
    void shoot(ZOPVuzSubjectViewController& page, const std::string& name) {
        std::vector<std::string> urls;
        if (page.topic()) urls.push_back(page.topic()->sub_pic());
        for (const auto& team : page.datasource()) urls.push_back(team->image0);
        // A picture stops holding up the shot once it is in the memory cache or has failed; empty
        // addresses are skipped. The result of the wait is not checked, so the shot is also taken
        // after a timeout.
        qvtest::Resident::waitFor([&urls] {
            for (const auto& url : urls) {
                if (!url.empty() && !net::ImageCache::shared().memoryImageData(url) &&
                    !net::ImageLoader::shared().hasFailed(url)) {
                    return false;
                }
            }
            return true;
        });
        stage.settle(0.5);
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
    }

    // Members are destroyed in reverse order, so the stage with its pages goes first and the
    // gateway they talk to goes last.
    qvtest::Resident resident;
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

TEST(TopicPageGateway, TheRouteOpensADemoTopicAndAnAddLandsInTheCart) {
    TopicOnGateway g;
    auto page = g.open(1);
    ASSERT_TRUE(page && g.loaded(*page));
    // The link carried no title here, unlike the second page below, which keeps the one it was
    // given.
    EXPECT_EQ(page->title(), "早餐水果");
    ASSERT_NE(page->topic(), nullptr);
    EXPECT_EQ(page->topic()->sub_title, "一天从一只苹果开始");
    EXPECT_EQ(page->displayType(), 2);
    ASSERT_NE(page->partner(), nullptr);
    EXPECT_NE(page->partner()->vuz, 0);
    EXPECT_EQ(page->partner()->teams.size(), page->datasource().size());
    ASSERT_EQ(page->datasource().size(), 2u);

    // The first item on sale goes into the cart through its tile's plus button.
    page->collectionView().layoutIfNeeded();
    std::shared_ptr<ZOPVuzStyleTeamCell> onSale;
    // Each match replaces the one before, so the last matching visible tile is tapped. Which one
    // does not matter, since only the cart's quantity is checked.
    for (const auto& cell : page->collectionView().visibleCells()) {
        auto tile = std::dynamic_pointer_cast<ZOPVuzStyleTeamCell>(cell);
        if (tile && ZOPResidentState::teamState(*tile->team()) == 4) onSale = tile;
    }
    ASSERT_NE(onSale, nullptr);
    onSale->teamView().joinBtn()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->quantity(), 1);

    // The link's title stays; the one-column topic shows wide deal tiles.
    auto second = g.open(2, "今日鲜蔬推荐");
    ASSERT_TRUE(second && g.loaded(*second));
    EXPECT_EQ(second->title(), "今日鲜蔬推荐");
    EXPECT_EQ(second->displayType(), 1);
    second->collectionView().layoutIfNeeded();
    ASSERT_FALSE(second->collectionView().visibleCells().empty());
    // The cell class follows the display type: type 1 gives this wide cell, while the type 2 topic
    // above is searched for `ZOPVuzStyleTeamCell`.
    EXPECT_NE(std::dynamic_pointer_cast<ZOPFBITeamCell>(second->collectionView().visibleCells()[0]), nullptr);
}

TEST(Shots, FlashSaleTopicPages) {
    TopicOnGateway g;
    auto twoPerRow = g.open(1);
    ASSERT_TRUE(twoPerRow && g.loaded(*twoPerRow));
    g.shoot(*twoPerRow, "flashsale-topic-two-per-row-subtitled");

    auto onePerRow = g.open(2);
    ASSERT_TRUE(onePerRow && g.loaded(*onePerRow));
    g.shoot(*onePerRow, "flashsale-topic-one-per-row");

    auto missing = g.open(99, "专题");
    ASSERT_TRUE(missing && g.loaded(*missing));
    // The load has ended but brought no goods, so the shot shows the page in its empty state.
    EXPECT_TRUE(missing->datasource().empty());
    g.shoot(*missing, "flashsale-topic-empty-after-failure");
}

}  // namespace
