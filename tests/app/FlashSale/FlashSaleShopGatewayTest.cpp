// The flash-sale shop against the stand-in gateway: opened by the "vuz" route, walked through its category
// bar, pages, picker, footers and cart, and its screenshots.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPFBICategorySelectedView.h"
#include "app/FlashSale/ZOPFBITeamCell.h"
#include "app/FlashSale/ZOPFBITeamsViewController.h"
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"
#include "app/FlashSale/ZOPVuzSubCategoryViewController.h"
#include "app/Foundation/Widgets/ZKSegment.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/ui/views/Window.h"
#include "tests/app/FlashSale/support/FlashSaleGateway.h"

namespace {

// The router pushes onto the stage.
class StageShell : public ZOPAppShell {
  public:
    std::shared_ptr<ui::NavigationController> selectedNavigationController() const override { return stack; }
    std::shared_ptr<ui::NavigationController> stack;
};

class ShopOnGateway : public flashsaletest::FlashSaleGateway {
  public:
    ShopOnGateway() {
        shell.stack = stage.sharedNavigation();
        ZOPAppShell::setDelegate(&shell);
        // The advertisement record, as the application fetches it at launch.
        bool fetched = false;
        auto task = ZOPNetAPIManager::sharedManager().v140AdWithBlock(
            [&fetched](const std::optional<ZOPAdModel>& ad, const ZOPNetAPIManager::Error&) {
                if (ad) ZOPSettings::sharedInstance().setAd(std::make_shared<ZOPAdModel>(*ad));
                fetched = true;
            });
        qvtest::Resident::waitFor([&fetched] { return fetched; });
    }
    ~ShopOnGateway() {
        ZOPSettings::sharedInstance().setAd(nullptr);
        ZOPAppShell::setDelegate(nullptr);
    }

    // The shop the link opens, once its top categories and every page have their answers.
    std::shared_ptr<ZOPFBITeamsViewController> open(const std::string& link) {
        ZOPUrlHandle::sharedInstance().handelUrlAnimated(link, false);
        stage.settle(0.5);
        auto shop = std::dynamic_pointer_cast<ZOPFBITeamsViewController>(
            stage.top() ? stage.top()->shared_from_this() : nullptr);
        EXPECT_NE(shop, nullptr) << link;
        if (!shop) return nullptr;
        // The pages start loading once their pull-down headers have settled, on the virtual clock.
        EXPECT_TRUE(qvtest::Resident::waitFor([&shop] { return !shop->vcs().empty(); }));
        stage.advance(1.0);
        EXPECT_TRUE(qvtest::Resident::waitFor([&shop] {
            for (const auto& page : shop->vcs()) {
                if (!page->categoryDetail()) return false;
            }
            return true;
        }));
        stage.advance(1.0);
        return shop;
    }
    ZOPFBIGroupTeamsViewController& page(ZOPFBITeamsViewController& shop, std::size_t index) {
        return *shop.vcs().at(index);
    }
    void shoot(ZOPFBITeamsViewController& shop, const std::string& name) {
        std::vector<std::string> urls;
        // Only the items on screen ask for their pictures.
        auto& shown = page(shop, static_cast<std::size_t>(shop.currentIndex()));
        shown.collectionView().layoutIfNeeded();
        for (const auto& path : shown.collectionView().indexPathsForVisibleItems()) {
            const auto& section = shown.sections().at(static_cast<std::size_t>(path.section));
            if (auto team = section.team(path.row)) urls.push_back(team->image0);
            if (auto banner = section.banner(path.row)) urls.push_back(banner->pic);
        }
        FlashSaleGateway::shoot(urls, name);
    }

    StageShell shell;
};

TEST(FlashSaleShopGateway, TheRouteOpensTheAskedCategoryAndItsSubCategory) {
    ShopOnGateway g;
    auto shop = g.open("quilvane://vuz?category_id=12&subCategory_id=122");
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->vcs().size(), 4u);
    EXPECT_EQ(shop->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(shop->mainView().contentOffset().x, 2 * shop->mainView().frame().width());
    auto& meat = g.page(*shop, 2);
    EXPECT_EQ(meat.categoryDetail()->count, 3);
    ASSERT_NE(meat.segment(), nullptr);
    EXPECT_EQ(meat.segment()->zk_selectedItemIndex(), 1);
    const auto header = meat.frameForHeaderForSection(1);
    ASSERT_TRUE(header.has_value());
    EXPECT_DOUBLE_EQ(meat.collectionView().contentOffset().y,
                     header->y() - meat.collectionView().contentInset().top);

    // The page forms of the demo categories: fruit and vegetables with topics, dairy with its own goods.
    struct Form {
        std::size_t page;
        std::int64_t count;
        bool topics, headBar, menu;
    };
    for (const Form& f : {Form{0, 2, true, true, false}, Form{1, 2, true, true, false},
                          Form{2, 3, false, true, true}, Form{3, 1, false, false, false}}) {
        SCOPED_TRACE(f.page);
        auto& shown = g.page(*shop, f.page);
        EXPECT_EQ(shown.categoryDetail()->count, f.count);
        EXPECT_EQ(!shown.categoryDetail()->topics.empty(), f.topics);
        EXPECT_EQ(shown.headView() != nullptr, f.headBar);
        EXPECT_EQ(shown.menuButton() != nullptr, f.menu);
        EXPECT_FALSE(shown.sections().empty());
    }
}

TEST(FlashSaleShopGateway, TheShopIsWalkedFromBarToCart) {
    ShopOnGateway g;
    auto shop = g.open("quilvane://vuz");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->currentIndex(), 0);

    // Fruit: the topic, apples one per row, oranges and bananas two per row; the apples' stepper fills the
    // cart and the cart button shows it.
    auto& fruit = g.page(*shop, 0);
    ASSERT_EQ(fruit.sections().size(), 4u);  // with the shop's advertisement
    EXPECT_NE(std::dynamic_pointer_cast<ZOPVuzStyleTeamCell>(fruit.collectionView().cellForItem({2, 0})),
              nullptr);
    auto apple = std::dynamic_pointer_cast<ZOPFBITeamCell>(fruit.collectionView().cellForItem({1, 0}));
    ASSERT_NE(apple, nullptr);
    EXPECT_TRUE(apple->nineView().changeNum(1));
    g.stage.advance(1.0);
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->quantity(), 1);

    // The bar: to meat and eggs, whose menu opens the picker and whose footer the sub-category page.
    shop->segment()->zk_itemClickByIndex(2, true);
    g.stage.advance(1.0);
    EXPECT_EQ(shop->currentIndex(), 2);
    auto& meat = g.page(*shop, 2);
    ASSERT_NE(meat.menuButton(), nullptr);
    meat.menuButton()->sendActionsForControlEvents(ui::TouchUpInside);
    g.stage.advance(0.4);
    std::shared_ptr<ZOPFBICategorySelectedView> picker;
    for (const auto& view : g.stage.window().subviews()) {
        if (auto found = std::dynamic_pointer_cast<ZOPFBICategorySelectedView>(view)) picker = found;
    }
    ASSERT_NE(picker, nullptr);
    picker->selectRow(1);
    picker->selectTile(2);  // 蛋奶 / 酸奶
    g.stage.settle(1.0);
    auto sub = std::dynamic_pointer_cast<ZOPVuzSubCategoryViewController>(g.stage.top()->shared_from_this());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->categoryId(), 122);
    // Once its category has come, the page shows the chosen third level selected (the gateway may answer
    // before or after the settling above).
    ASSERT_TRUE(qvtest::Resident::waitFor([&] {
        g.stage.settle(0.1);
        return sub->category() != nullptr && sub->segment() != nullptr;
    }));
    const auto& thirds = sub->category()->sub;
    const auto yoghurt =
        std::find_if(thirds.begin(), thirds.end(), [](const auto& c) { return c && c->id == 1223; });
    ASSERT_NE(yoghurt, thirds.end());
    EXPECT_EQ(sub->segment()->zk_selectedItemIndex(), yoghurt - thirds.begin());
    g.stage.navigation().popViewController(false);
    g.stage.settle(1.0);

    meat.moreCategory(meat.sections()[0].cate);
    g.stage.settle(1.0);
    sub = std::dynamic_pointer_cast<ZOPVuzSubCategoryViewController>(g.stage.top()->shared_from_this());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->categoryId(), 121);
    EXPECT_EQ(sub->subCategoryId(), 0);
    g.stage.navigation().popViewController(false);
    g.stage.settle(1.0);

    shop->shopCarButton().sendActionsForControlEvents(ui::TouchUpInside);
    g.stage.settle(1.0);
    EXPECT_NE(g.stage.top(), shop.get());
}

TEST(Shots, FlashSaleShop) {
    ShopOnGateway g;
    auto shop = g.open("quilvane://vuz");
    ASSERT_NE(shop, nullptr);
    g.shoot(*shop, "flashsale-shop-two-levels");
    shop->segment()->zk_itemClickByIndex(2, true);
    g.stage.advance(1.0);
    g.shoot(*shop, "flashsale-shop-three-levels");
    shop->segment()->zk_itemClickByIndex(3, true);
    g.stage.advance(1.0);
    g.shoot(*shop, "flashsale-shop-own-goods");

    shop->segment()->zk_itemClickByIndex(0, true);
    g.stage.advance(1.0);
    g.page(*shop, 0).collectionView().setContentOffset(ui::Point(0, 300), false);
    g.stage.navigation().setNavigationBarHidden(true, true);
    g.stage.advance(0.5);
    g.shoot(*shop, "flashsale-shop-hidden-navigation-bar");
    g.stage.navigation().setNavigationBarHidden(false, true);
}

}  // namespace
