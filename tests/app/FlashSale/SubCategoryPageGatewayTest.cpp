// The sub-category page and the category picker against the stand-in gateway, and their screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPFBICategorySelectedView.h"
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"
#include "app/FlashSale/ZOPVuzSubCategoryViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/views/Window.h"
#include "tests/app/FlashSale/support/FlashSaleGateway.h"

namespace {

// Adds to the base fixture what both page and picker tests need: opening a page, collecting its
// pictures for a screenshot and finding the picker on the window.
class SubCategoryOnGateway : public flashsaletest::FlashSaleGateway {
  public:
    // The page of a second-level category, opened with its id only (the page finds its top category).
    std::shared_ptr<ZOPVuzSubCategoryViewController> open(std::int64_t categoryId,
                                                          std::int64_t subCategoryId = 0) {
        // The ids are set before the push, so they are in place when the stage shows the page.
        auto page = std::make_shared<ZOPVuzSubCategoryViewController>();
        page->setCategoryId(categoryId);
        page->setSubCategoryId(subCategoryId);
        stage.push(page);
        // Tests read both categories right after this call, so it waits for both. The check is an
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(qvtest::Resident::waitFor([&page] { return page->category() && page->topCategory(); }));
        stage.advance(0.5);
        return page;
    }
    // Hides the base class's `shoot`, hence the qualified call below. The goods hang on the
    // third-level categories, and a page without a category passes an empty list.
    void shoot(ZOPVuzSubCategoryViewController& page, const std::string& name) {
        std::vector<std::string> urls;
        if (page.category()) {
            for (const auto& third : page.category()->sub) {
                for (const auto& team : third->teams) urls.push_back(team->image0);
            }
        }
        FlashSaleGateway::shoot(urls, name);
    }
    // The picker is looked for on the window, not in the page's view. Null means none is open, so
    // callers assert before using it.
    std::shared_ptr<ZOPFBICategorySelectedView> picker() {
        for (const auto& view : stage.window().subviews()) {
            if (auto found = std::dynamic_pointer_cast<ZOPFBICategorySelectedView>(view)) return found;
        }
        return nullptr;
    }
};

TEST(SubCategoryPageGateway, ThreeThirdLevelsLoadScrollBySegmentAndFillTheCart) {
    SubCategoryOnGateway g;
    auto page = g.open(122);
    EXPECT_EQ(page->title(), "蛋奶");
    EXPECT_EQ(page->topCategory()->id, 12);
    ASSERT_NE(page->segment(), nullptr);
    ASSERT_EQ(page->segment()->zk_items().size(), 3u);
    EXPECT_EQ(page->segment()->zk_items()[2]->title(), "酸奶");

    page->segment()->zk_itemClickByIndex(2, true);
    g.stage.advance(0.5);
    // The expected offset is the header's top less the content inset, which places the header just
    // below the inset.
    const auto header = page->frameForHeaderForSection(2);
    ASSERT_TRUE(header.has_value());
    EXPECT_DOUBLE_EQ(page->collectionView().contentOffset().y,
                     header->y() - page->collectionView().contentInset().top);

    auto yoghurt = std::dynamic_pointer_cast<ZOPVuzStyleTeamCell>(page->collectionView().cellForItem({2, 0}));
    ASSERT_NE(yoghurt, nullptr);
    yoghurt->teamView().joinBtn()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->quantity(), 1);
}

TEST(SubCategoryPageGateway, APickerTileRetargetsThePage) {
    SubCategoryOnGateway g;
    auto page = g.open(122);
    page->menuButton()->sendActionsForControlEvents(ui::TouchUpInside);
    g.stage.advance(0.4);
    auto picker = g.picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->selectedCategory(), nullptr);
    EXPECT_EQ(picker->selectedCategory()->name, "蛋奶");
    picker->selectRow(0);
    picker->selectTile(1);  // 猪肉 / 排骨
    // The page already holds category 122, so waiting for any category would end at once; the id
    // has to change to 121.
    ASSERT_TRUE(
        qvtest::Resident::waitFor([&page] { return page->category() && page->category()->id == 121; }));
    g.stage.advance(0.5);
    EXPECT_EQ(page->title(), "猪肉");
    // The tile at index 1 becomes the segment's entry 1, so the choice of third level survives the
    // change of category.
    EXPECT_EQ(page->segment()->zk_selectedItemIndex(), 1);
    // Still the root and one page: the picker changes the page in place and pushes no second one.
    EXPECT_EQ(g.stage.navigation().viewControllers().size(), 2u);
}

TEST(Shots, FlashSaleSubCategoryPages) {
    SubCategoryOnGateway g;
    auto dairy = g.open(122);
    g.shoot(*dairy, "flashsale-subcategory-loaded");
    dairy->segment()->zk_itemClickByIndex(2, true);
    g.stage.advance(0.5);
    g.shoot(*dairy, "flashsale-subcategory-scrolled-to-section");

    dairy->menuButton()->sendActionsForControlEvents(ui::TouchUpInside);
    g.stage.advance(0.4);
    auto picker = g.picker();
    ASSERT_NE(picker, nullptr);
    std::vector<std::string> icons;
    for (const auto& third : picker->selectedCategory()->sub) icons.push_back(third->icon);
    g.FlashSaleGateway::shoot(icons, "flashsale-category-picker");
    // The picker covers the window, so it is hidden and given time to leave before the next page
    // is opened and shot.
    picker->hide();
    g.stage.advance(0.4);

    auto fish = g.open(123);
    // Category 123 has no third level to choose from, so the page makes no segment.
    EXPECT_EQ(fish->segment(), nullptr);
    g.shoot(*fish, "flashsale-subcategory-without-children");
}

}  // namespace
