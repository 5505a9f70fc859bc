/*
 * Tests the item page against a scripted server: its requests, the rows it builds from the
 * answers, the picture carousel, the fading bar, and the ways out to the shop, the map, a call and
 * the address list. A request stays open until a test answers or fails it by its API name, so the
 * page can be examined between any two steps. The item's detail comes first, and the coupon
 * request follows from it because it needs the shop's id. Settings, cart and sign-in gate are
 * shared objects that some tests change.
 */
#include "app/Goods/ZOPTeamViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPTeam.h"
#include "app/Model/ZOPUser.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Settings.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/app/Goods/support/TeamPageStage.h"

namespace {

using goodstest::Shots;

using Layout = std::vector<std::vector<std::string>>;
// These names serve both to check the order of requests and to pick the request to answer.
constexpr const char* kDetail = "zop.g.detail";
constexpr const char* kBanner = "zop.g.getTeamVuzBanner";
constexpr const char* kCoupon = "zop.m.getPartnerHbInfo";

// Reads the item out of a detail answer, so a page can be opened with an item in hand, as from a
// list.
std::shared_ptr<ZOPTeam> itemOf(const nlohmann::json& answer) {
    return ZOPTeam::sharedFromJSON(answer["team"]);
}

class TeamPageTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the stage and the list of calls start
    // afresh.
    goodstest::TeamPageStage s;
};

TEST_F(TeamPageTest, OpenedByIdShowsTheEmptyShopLayoutUntilTheItemArrives) {
    auto page = s.open(nullptr, 9);
    // With only an id the page can't tell whether this is a flash-sale item, so it asks for the
    // banner as well.
    EXPECT_EQ(s.server.apis(), (std::vector<std::string>{kDetail, kBanner}));
    EXPECT_EQ(s.server.calls[0].body["teamId"], 9);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "加载中...");
    // Each inner list is one section, given as the class names of its cells.
    EXPECT_EQ(goodstest::TeamPageStage::layout(*page), (Layout{{"ZOPProductNameCell", "ZOPTeamActivityCell"},
                                                               {"ZOPShopDetailCell"},
                                                               {"ZOPTeamIntroductionCell"}}));
    // One picture without a URL holds the carousel's place until the item is known.
    ASSERT_EQ(page->autoScrollView().imageItems().size(), 1u);
    EXPECT_EQ(page->autoScrollView().imageItems()[0]->url, "");

    ASSERT_TRUE(s.answer(kDetail, goodstest::detailAnswer(9)));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");
    ASSERT_NE(page->team(), nullptr);
    EXPECT_EQ(page->team()->title, "招牌牛肉面");
    // The coupon is asked for only now, with the id of the shop that came with the item.
    EXPECT_EQ(s.count(kCoupon), 1u);
    EXPECT_EQ(s.server.calls.back().body["partnerId"], 7);
    EXPECT_TRUE(s.stage.shows("招牌牛肉面"));
}

TEST_F(TeamPageTest, OpenedWithAShopItemShowsItsRowsAtOnceAndAsksForNoBanner) {
    // The title differs from the one in the server's answer, which shows whether the rows come
    // from the given item or from the loaded one.
    auto page = s.open(itemOf(goodstest::detailAnswer(9, 0, {{"title", "列表里的面"}})));
    EXPECT_EQ(s.server.apis(), std::vector<std::string>{kDetail});
    EXPECT_TRUE(s.stage.shows("列表里的面"));
    ASSERT_TRUE(s.answer(kDetail, goodstest::detailAnswer(9)));
    EXPECT_TRUE(s.stage.shows("招牌牛肉面"));

    // A claimable coupon sits between the name and the limits.
    ASSERT_TRUE(s.answer(kCoupon, {{"id", 3}, {"amount", "5.00"}, {"threshold", 30}, {"title", "店铺红包"}}));
    EXPECT_EQ(goodstest::TeamPageStage::layout(*page).front(),
              (std::vector<std::string>{"ZOPProductNameCell", "ZOPTeamHongBaoCell", "ZOPTeamActivityCell"}));
    // A failed coupon request keeps the coupon shown.
    page->loadHongbao();
    // The earlier coupon was answered above, so this fails the request that loadHongbao has just
    // sent.
    ASSERT_TRUE(s.failLatest(kCoupon));
    EXPECT_NE(page->hongbao(), nullptr);
}

// Without any banner the page has three sections. With both, a section of two rows comes in before
// the introduction: the advertisement first, then the item's own banner.
TEST_F(TeamPageTest, FlashSaleSectionsFollowTheBanners) {
    struct Case {
        bool advertisement, itemBanner;
        Layout layout;
    };
    const std::vector<Case> cases = {
        {false,
         false,
         {{"ZOPVuzProductNameCell", "ZOPTeamActivityCell"},
          {"ZOPVuzDelivereCell"},
          {"ZOPTeamIntroductionCell"}}},
        {true,
         true,
         {{"ZOPVuzProductNameCell", "ZOPTeamActivityCell"},
          {"ZOPVuzDelivereCell"},
          {"ZOPVuzFavorableCell", "ZOPVuzFavorableCell"},
          {"ZOPTeamIntroductionCell"}}},
    };
    for (const auto& c : cases) {
        // A new object is set in each case, even without a banner, so that no advertisement
        // carries over through the shared settings.
        auto ad = std::make_shared<ZOPAdModel>();
        if (c.advertisement) {
            ad->fbiads = std::make_shared<ZOPBanner>();
            ad->fbiads->url = "quilvane://vuz";
        }
        ZOPSettings::sharedInstance().setAd(ad);
        auto page = s.open(itemOf(goodstest::detailAnswer(1, 1)));
        // The given item is already known to be a flash-sale one, so the banner is requested at
        // once.
        EXPECT_EQ(s.server.apis().back(), kBanner);
        ASSERT_TRUE(s.answer(kDetail, goodstest::detailAnswer(1, 1)));
        // A null answer means that the item has no banner.
        ASSERT_TRUE(s.answer(kBanner, c.itemBanner
                                          ? nlohmann::json{{"pic", "p.png"}, {"url", "quilvane://team?id=2"}}
                                          : nlohmann::json(nullptr)));
        EXPECT_EQ(goodstest::TeamPageStage::layout(*page), c.layout);
        if (c.advertisement) {
            const auto& banners = page->datasource()[2]->cellModels();
            // any_cast throws unless the row holds exactly this type, so this checks the type of
            // the row's data as well as the object.
            EXPECT_EQ(std::any_cast<std::shared_ptr<ZOPBanner>>(banners[0]->data()), ad->fbiads);
            EXPECT_EQ(std::any_cast<std::shared_ptr<ZOPBanner>>(banners[1]->data()), page->vuzBanner());
        }
        // Headers 0.1, footers 10 but the last 0.1.
        const auto sections = static_cast<std::int64_t>(page->datasource().size());
        // Three sections have footers of 10, 10 and 0.1; with the banner section it is 10, 10, 10
        // and 0.1.
        for (std::int64_t i = 0; i < sections; ++i) {
            EXPECT_DOUBLE_EQ(*page->heightForHeader(page->tableView(), i), 0.1);
            EXPECT_DOUBLE_EQ(*page->heightForFooter(page->tableView(), i), i + 1 == sections ? 0.1 : 10.0);
        }
        // The page is taken off the stack so that the next case opens on a clean one.
        s.stage.navigation().popViewController(false);
        s.stage.settle(0.5);
    }
}

class CarouselTest : public TeamPageTest {
  protected:
    // Both objects are shared by the whole process, and a parameter left behind would change the
    // carousel in later tests.
    void TearDown() override {
        core::Settings::shared().setForTesting(nlohmann::json::object());
        services::Analytics::shared().resetForTesting();
    }
    // Feeds the parameter in through a file: the setting names the file, the file is written, and
    // only then is the configuration read again. The value is written as a JSON string, and an
    // empty value leaves the parameter out.
    void setPictureCount(const std::string& value) {
        const std::string file = core::DataFolder::file("goods-parameters.json");
        core::Settings::shared().setForTesting({{"analyticsParametersFile", file}});
        ASSERT_TRUE(core::AtomicFile::write(
            file, value.empty() ? std::string("{}") : R"({"good_intro_pic_num": ")" + value + "\"}"));
        services::Analytics::shared().updateOnlineConfig();
    }
    // Opens a page for an item with the given number of top pictures and returns how many the
    // carousel shows.
    std::size_t shown(std::int64_t vuz, std::size_t pictures) {
        auto answer = goodstest::detailAnswer(5, vuz);
        // Keeps the first entries only; the fixture's answer must hold at least as many as asked
        // for.
        answer["team"]["imagesArr"] = std::vector<std::string>(
            answer["team"]["imagesArr"].begin(),
            answer["team"]["imagesArr"].begin() + static_cast<std::ptrdiff_t>(pictures));
        auto page = s.open(nullptr, 5);
        EXPECT_TRUE(s.answer(kDetail, answer));
        // Counted before the page is popped, while its carousel is still in place.
        const auto count = page->autoScrollView().imageItems().size();
        s.stage.navigation().popViewController(false);
        s.stage.settle(0.5);
        return count;
    }
};

TEST_F(CarouselTest, ShowsAsManyPicturesAsTheParameterAllows) {
    // A missing parameter and a "0" both fall back to 3.
    setPictureCount("");
    EXPECT_EQ(shown(0, 5), 3u);
    setPictureCount("0");
    EXPECT_EQ(shown(0, 5), 3u);
    // The parameter is an upper limit: 10 allows more than the 2 pictures there are, so 2 are
    // shown.
    setPictureCount("10");
    EXPECT_EQ(shown(0, 2), 2u);
    setPictureCount("1");
    EXPECT_EQ(shown(0, 5), 1u);
    // A flash-sale item shows its top pictures, whatever the parameter.
    EXPECT_EQ(shown(1, 5), 2u);
}

TEST_F(TeamPageTest, TheBarFadesInAboveOneHundredAndLeavesTheStandardBarBehind) {
    auto page = s.open(nullptr, 9);
    ASSERT_TRUE(s.answer(kDetail, goodstest::detailAnswer(9)));
    auto& bar = s.stage.navigation().navigationBar();
    // Each row holds the scroll offset, the bar's opacity, the back icon and the title. The
    // opacity is (offset - 100) / 64, so 132 gives 32 / 64 = 0.5 and 164 gives 1, where it stays.
    // At 0 the title is empty and the icon is another one.
    goodstest::expectBarAtOffsets(*page, bar,
                                  {{100, 0, "icon_back3", ""},
                                   {132, 0.5, "icon_back", "招牌牛肉面"},
                                   {164, 1, "icon_back", "招牌牛肉面"},
                                   {400, 1, "icon_back", "招牌牛肉面"}});
    s.stage.navigation().popViewController(false);
    s.stage.settle(0.5);
    // The navigation bar is shared with the other pages, so the page has to remove its overlay and
    // put the standard background back when it leaves.
    EXPECT_EQ(bar.overlayView(), nullptr);
    EXPECT_EQ(bar.backgroundImage(), navBackGroundImage());
}

TEST_F(TeamPageTest, ANewLoadCancelsTheOldOneAndAFailedLoadKeepsWhatWasShown) {
    auto page = s.open(nullptr, 1);
    ASSERT_TRUE(s.answer(kDetail, goodstest::detailAnswer(1, 1)));
    const auto carousel = page->autoScrollView().imageItems();
    // Calling this starts another load of the detail and the banner.
    page->finishTimer();
    ASSERT_EQ(s.count(kDetail), 2u);
    page->finishTimer();
    ASSERT_EQ(s.count(kDetail), 3u);
    // Coupon requests are left out, so the list holds pairs: detail and banner of the first load,
    // then of the second, then of the third. The pointers refer into the server's own list and are
    // used before anything else is requested.
    std::vector<const apptest::ScriptedAPIManager::Call*> details;
    for (const auto& call : s.server.calls) {
        if (call.api == kDetail || call.api == kBanner) details.push_back(&call);
    }
    ASSERT_EQ(details.size(), 6u);
    // Entry 0 was answered before the reload and is skipped. Entry 1 is the first banner, still
    // open at that time, and 2 and 3 are the second load.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(details[i]->task->isCancelled()) << i;
    EXPECT_FALSE(details[4]->task->isCancelled());
    EXPECT_FALSE(details[5]->task->isCancelled());

    // Only the third load is still running. Its failure must leave the item and the pictures as
    // they were and take the loading message away.
    ASSERT_TRUE(s.failLatest(kDetail));
    EXPECT_EQ(s.count(kDetail), 3u) << "no retry";
    EXPECT_EQ(page->autoScrollView().imageItems(), carousel);
    EXPECT_EQ(page->team()->title, "烟台红富士苹果 5斤装");
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");
}

TEST_F(TeamPageTest, AFailedLoadWithoutAnItemShowsTheFailureInPlaceOfRows) {
    auto page = s.open(nullptr, 9);
    ASSERT_TRUE(s.failLatest(kDetail));
    ASSERT_TRUE(s.answer(kBanner, nlohmann::json(nullptr)));
    // The empty layout shown during loading is cleared too, so the failure doesn't stand under
    // blank rows.
    EXPECT_TRUE(page->datasource().empty());
    // The message takes the place of the table's footer, as there is no row to carry it.
    auto placeholder = std::dynamic_pointer_cast<RQTablePlaceholderView>(page->tableView().tableFooterView());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->label().text(), "服务器忙");
    EXPECT_TRUE(s.stage.shows("服务器忙"));
}

TEST_F(TeamPageTest, AnswersAfterThePageWentAwayDoNothing) {
    // A weak reference, so that the test itself doesn't keep the page alive.
    std::weak_ptr<ZOPTeamViewController> gone;
    {
        auto page = s.open(nullptr, 9);
        gone = page;
        s.stage.navigation().popViewController(false);
        s.stage.settle(0.5);
    }
    // The requests are still open here, so this shows that their callbacks don't own the page.
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(s.answer(kDetail, goodstest::detailAnswer(9)));
    EXPECT_TRUE(s.answer(kBanner, nlohmann::json(nullptr)));
    // A page that handled the detail would have asked for the coupon next.
    EXPECT_EQ(s.count(kCoupon), 0u);
}

TEST_F(TeamPageTest, TheShopRowLeadsToTheShopTheMapAndACallOnlyWithANumber) {
    auto page = s.open(nullptr, 9);
    ASSERT_TRUE(s.answer(kDetail, goodstest::detailAnswer(9)));
    page->comeShop(page->team());
    auto* shop = dynamic_cast<ZOPStandInViewController*>(s.stage.top());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->className(), "ZOPPartnerViewController");
    EXPECT_EQ(shop->properties(), (nlohmann::json{{"partnerId", 7}}));
    // Going back first makes sure that the next check sees a newly pushed page on top.
    s.stage.navigation().popViewController(false);
    s.stage.settle();

    page->shopLocation(page->team());
    auto* map = dynamic_cast<ZOPStandInViewController*>(s.stage.top());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->className(), "MapViewController");
    EXPECT_EQ(map->properties(), (nlohmann::json{{"mapType", 1},
                                                 {"navDic",
                                                  {{"address", "西湖区文二西路"},
                                                   {"city", "杭州市"},
                                                   {"from_map_type", "google"},
                                                   {"google_lat", "30.28602000"},
                                                   {"google_lng", "120.12501000"},
                                                   {"region", "巷口面馆"}}}}));
    s.stage.navigation().popViewController(false);
    s.stage.settle();

    page->contactShop(page->team());
    auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->buttonTitleAtIndex(0), "0571-88001234");
    // The sheet is dismissed so that the last check of visible sheets can't find this one.
    sheets[0]->pressButtonAtIndex(sheets[0]->cancelButtonIndex());
    s.stage.settle(1.0);

    // Both numbers have to be empty before the call is dropped, so both are cleared.
    page->team()->partner->rawMobile.clear();
    page->team()->partner->service_mobile.clear();
    page->contactShop(page->team());
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
}

class AddressChangeTest : public TeamPageTest {
  protected:
    void SetUp() override {
        // Instead of showing a login, the presenter keeps the success callback, and a test calls
        // it when the login is to succeed.
        ZOPSignInGate::setPresenter(
            [this](const std::shared_ptr<ui::NavigationController>&, ZOPSignInGate::Success success) {
                logins.push_back(std::move(success));
            });
        // The flash-sale item is used because its page has the delivery row that shows the
        // address.
        page = s.open(itemOf(goodstest::detailAnswer(1, 1)));
        ASSERT_TRUE(s.answer(kDetail, goodstest::detailAnswer(1, 1)));
    }
    // The presenter captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { ZOPSignInGate::setPresenter({}); }
    // Only the id and the courier flag vary, so two addresses with the same id can still differ in
    // the flag.
    static ZOPExpress address(std::int64_t id, std::int64_t isExpress) {
        ZOPExpress express;
        express.id = id;
        express.name = "李小明";
        express.express = "翠苑一区3栋2单元501室";
        express.poiInfo.poi = "B0001";
        express.poiInfo.is_express = isExpress;
        return express;
    }
    // Gives 0 when no address is stored.
    std::int64_t storedId() const {
        const auto express = ZOPSettings::sharedInstance().express();
        return express ? express->id : 0;
    }

    std::vector<ZOPSignInGate::Success> logins;
    std::shared_ptr<ZOPTeamViewController> page;
};

TEST_F(AddressChangeTest, SignedOutTheGateComesFirstThenTheList) {
    page->tapDeliveryAddress();
    ASSERT_EQ(logins.size(), 1u);
    // Until the login succeeds, the item page stays on top.
    EXPECT_EQ(s.stage.top(), page.get());
    logins[0](1);
    s.stage.settle();
    EXPECT_NE(s.stage.top(), page.get()) << "the address list is pushed after the login";
}

TEST_F(AddressChangeTest, OnlyADifferentAddressTheCartAgreesToIsStored) {
    ZOPUser user;
    user.id = 5;
    // With a current user set, the tap skips the gate and goes straight to the list.
    ZOPSettings::sharedInstance().setCurrentUser(user);
    page->tapDeliveryAddress();
    EXPECT_TRUE(logins.empty());
    EXPECT_NE(s.stage.top(), page.get());
    s.stage.navigation().popToViewController(page.get(), false);
    s.stage.settle();

    ZOPSettings::sharedInstance().setExpress(address(11, 0));
    // A copy of the sections to compare with: building them again would make it differ.
    const auto before = page->datasource();
    // The flag differs from the stored address but the id is the same, so the id alone decides.
    page->takeExpress(address(11, 1));
    s.stage.settle();
    EXPECT_EQ(page->datasource(), before) << "the same address rebuilds nothing";

    // A flash-sale line that cannot go by courier: the resident refuses to drop it.
    residentstate::setCity(1);
    auto vuzShop = goodstest::shop(1);
    vuzShop->vuz = 1;
    // This line can't go by courier, while address 12 below is a courier address, so accepting
    // that address means dropping the line.
    auto chilled = goodstest::team({{"partner_id", 1}, {"vuz", 1}, {"support_express", 0}});
    ZOPSettings::sharedInstance().shopCar()->addTeam(chilled, vuzShop);
    s.stage.settle();
    // The prepared answer to the confirmation. A refusal must leave both the stored address and
    // the rows untouched.
    s.state.confirmAnswer = false;
    page->takeExpress(address(12, 1));
    s.stage.settle();
    EXPECT_EQ(storedId(), 11);
    EXPECT_EQ(page->datasource(), before);

    s.state.confirmAnswer = true;
    // The same call again, now agreed to: the address is stored and the sections are rebuilt.
    page->takeExpress(address(12, 1));
    s.stage.settle();
    EXPECT_EQ(storedId(), 12);
    EXPECT_NE(page->datasource(), before);
    // Section 1 is the delivery row, and its data is the address it shows.
    EXPECT_EQ(std::any_cast<ZOPExpress>(page->datasource()[1]->cellModels()[0]->data()).id, 12);
}

}  // namespace

namespace {

// Takes a picture of the page while it loads: no request is answered, so the empty layout and the
// loading message are still up.
TEST_F(Shots, GoodsItemLoadingById) {
    goodstest::TeamPageStage s;
    s.open(nullptr, 9);
    // Brings the layout up to date before the window is drawn, as no time is advanced here.
    s.stage.window().layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(s.stage.window(), "goods_item_loading"));
}

}  // namespace
