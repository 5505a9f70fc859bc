/*
 * Exercises the nearby page's view controller: the sections it builds, how it pages and caches
 * shops, what it logs and routes, and which keyboard stops its rows offer. The fixture stores a
 * community, pushes the controller onto a stage and answers its requests by index through a
 * scripted API manager, so a test decides which reply lands when. The last two tests do without
 * the fixture: one pages through a running gateway, the other draws from the cache. The starting
 * community and any cached data must be stored before the push, because pushing the controller
 * already starts its loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Home/ZOPHomeOperateView.h"
#include "app/Home/ZOPHomeToHomeSectionView.h"
#include "app/Home/ZOPNearPartnersSectionView.h"
#include "app/Home/ZOPNearViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPPoi.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ObjectCache.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/services/Analytics.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenReading.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Json = nlohmann::json;

// Makes the given community the current one by overwriting the archived point in the settings
// cache; liveAt(2, ...) stores the point "B0002" with community 2. A controller already on screen
// is not told by this, so a test that switches later must also post kCommunityPoiNotify.
void liveAt(std::int64_t community, const std::string& name) {
    ZOPPoi point;
    point.poi = "B000" + std::to_string(community);
    point.name = name;
    point.community_id = community;
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
}

// Builds a home answer in which each flag adds exactly one entry and an unset flag leaves an empty
// array. The entrytohomes key is left out altogether for nullopt, which differs from passing a
// block whose lists are empty: the latter still yields a section.
Json nearbyPage(bool navs, bool banners, std::optional<Json> entrytohomes) {
    Json page = {{"homenavs", Json::array()}, {"banners", Json::array()}, {"systemTime", 1800000000}};
    if (navs) page["homenavs"].push_back({{"title", "邻家美食"}, {"url", "quilvane://food"}, {"type", 28}});
    if (banners)
        page["banners"].push_back({{"title", "周末花市"}, {"url", "quilvane://partner?id=4"}, {"type", 29}});
    if (entrytohomes) page["entrytohomes"] = *entrytohomes;
    return page;
}

// Numbers the shops consecutively from firstId, so shops(4, 200) has ids 200 to 203. Giving
// separate answers separate ranges lets a test tell from an id which reply a shop came from.
Json shops(std::size_t count, std::int64_t firstId = 100) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i) {
        list.push_back({{"id", firstId + static_cast<std::int64_t>(i)}, {"title", "店" + std::to_string(i)}});
    }
    return list;
}

class ZOPNearViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        liveAt(1, "翠苑一区");
        services::Analytics::shared().resetForTesting();
        ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
    }
    void TearDown() override {
        // The router lambda captures this fixture, while the URL handler is shared, so it has to
        // be replaced before the fixture is destroyed.
        ZOPUrlHandle::sharedInstance().setRouter({});
        ZOPHomeOperateView::receiveMemoryWarning();
    }
    std::shared_ptr<ZOPNearViewController> show() {
        screen = std::make_shared<ZOPNearViewController>();
        return stage.push(screen);
    }
    // Returns positions in api.calls in the order the requests were made. The last one is
    // therefore the newest request, and a larger index means a later request, which the community
    // test relies on.
    std::vector<std::size_t> callsOf(const std::string& method) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < api.calls.size(); ++i) {
            if (api.calls[i].api == method) found.push_back(i);
        }
        return found;
    }
    // Answers the newest request of this method and lets the screen settle. The assertion returns
    // from this helper alone, so after a failure here the calling test still runs on.
    void answerLast(const std::string& method, const Json& data) {
        const auto calls = callsOf(method);
        ASSERT_FALSE(calls.empty()) << method;
        api.succeed(calls.back(), data);
        stage.settle();
    }
    // Lists the section class names in table order. The navigation and banner sections report an
    // empty string, so a "" in an expected list stands for a section that is present.
    std::vector<std::string> headers() {
        std::vector<std::string> names;
        for (const auto& section : screen->datasource()) names.push_back(section->className());
        return names;
    }

    // Members are constructed in this order and destroyed in reverse, so the resident exists
    // before the stage and the API manager and outlives both.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    std::shared_ptr<ZOPNearViewController> screen;
    std::vector<std::string> routed;
};

TEST_F(ZOPNearViewControllerTest, SectionsFollowThePageAndTheShops) {
    show();
    EXPECT_EQ(api.apis(), (std::vector<std::string>{"zop.c.getPeripheryHome", "zop.p.getPartners"}));
    // Index 1 is the shop request because the order of the two calls has just been checked.
    const Json body = api.calls[1].body;
    EXPECT_EQ(body["periphery"], 1);
    EXPECT_EQ(body["sort"], 0);
    EXPECT_FALSE(body.contains("groupId"));
    EXPECT_FALSE(body.contains("tohome"));
    // No cache, no network: nothing.
    api.fail(0);
    api.fail(1);
    stage.settle();
    EXPECT_TRUE(screen->datasource().empty());

    // The block is present but has no title, banners or goods. It must still produce a section
    // with zero rows, which separates "empty block" from "no block".
    const Json toHomeWithoutRows = {
        {"title", ""}, {"banners", Json::array()}, {"recommend", {{"teams", Json::array()}}}};
    screen->loadData();
    answerLast("zop.c.getPeripheryHome", nearbyPage(true, true, toHomeWithoutRows));
    EXPECT_EQ(headers(), (std::vector<std::string>{"", "", ZOPHomeToHomeSectionView::kClassName}));
    EXPECT_EQ(screen->numberOfRows(screen->tableView(), 2), 0) << "the to-home header alone";
    // The shops arrive after the page and are appended as section 3, behind navigation (0),
    // banners (1) and to-home (2).
    answerLast("zop.p.getPartners", shops(3));
    EXPECT_EQ(headers().back(), ZOPNearPartnersSectionView::kClassName);
    EXPECT_EQ(screen->numberOfRows(screen->tableView(), 3), 3);
    // Section 2 now has the shops below it and gets a 10 point gap; section 3 is the last one and
    // gets 0.01.
    EXPECT_DOUBLE_EQ(*screen->heightForFooter(screen->tableView(), 2), 10);
    EXPECT_DOUBLE_EQ(*screen->heightForFooter(screen->tableView(), 3), 0.01);
}

TEST_F(ZOPNearViewControllerTest, PagingCachesOnlyPageZero) {
    show();
    answerLast("zop.c.getPeripheryHome", nearbyPage(true, false, std::nullopt));
    answerLast("zop.p.getPartners", shops(5));
    // Five shops do not count as a short page, so the footer stays open; the four shops answered
    // further down do end it.
    EXPECT_NE(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
    const std::string key = ZOPSettings::sharedInstance().partnersDataKey();
    ASSERT_TRUE(ZOPSettings::objectCache().object(key));
    EXPECT_EQ(ZOPSettings::objectCache().object(key)->size(), 5u);

    screen->loadPartnerWithPage(screen->page());
    // The offset is the page number times ten, not the number of shops held: page 1 asks from 10
    // although page 0 delivered five.
    EXPECT_EQ(api.calls[callsOf("zop.p.getPartners").back()].body["offset"], 10);
    // A load-more while loading only ends the footer.
    const auto requests = api.calls.size();
    screen->loadPartnerWithPage(screen->page());
    EXPECT_EQ(api.calls.size(), requests);
    answerLast("zop.p.getPartners", shops(4, 200));
    // Page 1 is appended to page 0, 5 + 4 = 9, and with no banners or to-home block the shops sit
    // in section 1.
    EXPECT_EQ(screen->partnerArray().size(), 9u);
    EXPECT_EQ(screen->numberOfRows(screen->tableView(), 1), 9);
    EXPECT_EQ(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(ZOPSettings::objectCache().object(key)->size(), 5u) << "later pages are not cached";

    // An empty page 0 removes the shops section.
    screen->loadData();
    // The home request of this reload stays unanswered, so the navigation section from the earlier
    // answer is what remains.
    answerLast("zop.p.getPartners", Json::array());
    EXPECT_EQ(headers(), std::vector<std::string>{""});
}

TEST_F(ZOPNearViewControllerTest, TheCachedPageAndShopsShowBeforeAnyAnswer) {
    // Both entries hold archived models, not raw API answers, which is why the JSON goes through
    // fromJSON and archive first. They are written before show(), and no request is answered
    // afterwards, so whatever appears must come from the cache.
    ZOPSettings::objectCache().setObject(ZOPSettings::sharedInstance().nearDataKey(),
                                         ZOPHome::fromJSON(nearbyPage(true, true, std::nullopt))->archive());
    ZOPSettings::objectCache().setObject(ZOPSettings::sharedInstance().partnersDataKey(),
                                         Json::array({ZOPPartner::fromJSON(shops(1)[0])->archive()}));
    show();
    EXPECT_EQ(headers(), (std::vector<std::string>{"", "", ZOPNearPartnersSectionView::kClassName}));
    EXPECT_EQ(screen->partnerArray().size(), 1u);
}

TEST_F(ZOPNearViewControllerTest, ACommunityChangeDuringAPageKeepsTheOldCommunitysShopsOut) {
    show();
    answerLast("zop.c.getPeripheryHome", nearbyPage(true, false, std::nullopt));
    answerLast("zop.p.getPartners", shops(5));
    // Leaves a further page unanswered on purpose. The id ranges then identify each reply: 100s
    // for the shops already shown, 300s for the late page 1, 400s for the late page 0 and 500s for
    // the new community.
    screen->loadPartnerWithPage(1);
    const auto oldPage = callsOf("zop.p.getPartners").back();
    const auto oldHome = callsOf("zop.c.getPeripheryHome").back();
    screen->loadData();  // a pull-down that starts while a further page loads asks for page 0 at once
    EXPECT_EQ(api.calls[callsOf("zop.p.getPartners").back()].body["offset"], 0);
    const auto oldFirstPage = callsOf("zop.p.getPartners").back();

    // The new point is stored before the notification is posted, so that the controller finds
    // community 2 when it reacts.
    liveAt(2, "嘉绿苑");
    core::NotificationCenter::defaultCenter().post(ZOPSettings::kCommunityPoiNotify);
    stage.settle();
    EXPECT_EQ(screen->title(), "嘉绿苑附近");
    const auto newFirstPage = callsOf("zop.p.getPartners").back();
    ASSERT_GT(newFirstPage, oldFirstPage) << "the new community's page 0 is asked for";
    EXPECT_FALSE(screen->isLoading() && newFirstPage == oldFirstPage);

    // The old community's answers arrive late: nothing of them is shown or cached under the new community.
    api.succeed(oldPage, shops(5, 300));
    api.succeed(oldFirstPage, shops(5, 400));
    api.succeed(oldHome, nearbyPage(false, true, std::nullopt));
    stage.settle();
    // The bound rejects the late 300s and 400s, yet allows both an empty list and the shops 100 to
    // 104 that were shown before the switch.
    for (const auto& partner : screen->partnerArray()) EXPECT_LT(partner->id, 300);
    // The key is read after the switch and so belongs to the new community; reading it earlier
    // would look up the old community's entry.
    const std::string newKey = ZOPSettings::sharedInstance().partnersDataKey();
    EXPECT_FALSE(ZOPSettings::objectCache().object(newKey));
    EXPECT_FALSE(ZOPSettings::objectCache().object(ZOPSettings::sharedInstance().nearDataKey()));

    api.succeed(newFirstPage, shops(2, 500));
    stage.settle();
    ASSERT_EQ(screen->partnerArray().size(), 2u);
    EXPECT_EQ(screen->partnerArray()[0]->id, 500);
    ASSERT_TRUE(ZOPSettings::objectCache().object(newKey));
    EXPECT_EQ((*ZOPSettings::objectCache().object(newKey))[0].dump().find("300"), std::string::npos);
}

TEST_F(ZOPNearViewControllerTest, BannerKindsLogWithThePlainTitleAndAllRoute) {
    show();
    // A null event means that the tap must log nothing; it must still route once.
    struct Case {
        std::int64_t type;
        const char* event;
    };
    for (const Case c :
         {Case{29, "kumBanner2"}, Case{28, "kumNav2"}, Case{19, "kUMToHomeService"}, Case{27, nullptr}}) {
        SCOPED_TRACE(c.type);
        // Events and routes are cleared for each case, so the counts below belong to a single tap.
        services::Analytics::shared().resetForTesting();
        routed.clear();
        auto banner = std::make_shared<ZOPBanner>();
        banner->type = c.type;
        // The title carries markup so that the logged label, the bare "维修", proves the tags are
        // stripped before logging.
        banner->title = "<font color='#ff0000'>维修</font>";
        banner->url = "quilvane://tohome_service?group_id=33";
        screen->bannerViewTap(banner);
        std::vector<std::pair<std::string, std::string>> events;
        for (const auto& record : services::Analytics::shared().records()) {
            if (record.kind == "event") events.emplace_back(record.name, record.label);
        }
        if (c.event) {
            EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{{c.event, "维修"}}));
        } else {
            EXPECT_TRUE(events.empty());
        }
        EXPECT_EQ(routed.size(), 1u);
    }
}

// The keyboard and a screen reader take a shop row's head as one stop read as one sentence, and each of its
// goods as one stop with its name and price, as the to-home tiles: never a shop's name, its mark, hours or
// address, nor a goods' name or price, apart.
TEST_F(ZOPNearViewControllerTest, AShopIsOneStopAndEachGoodsOneWithItsNameAndPrice) {
    show();
    const Json twoServices = {
        {"title", "到家服务"},
        {"banners", Json::array({{{"title", "家政保洁"}, {"sub_title", "两小时上门"}, {"type", 19}},
                                 {{"title", "洗衣"}, {"sub_title", "上门取送"}, {"type", 19}}})}};
    answerLast("zop.c.getPeripheryHome", nearbyPage(false, false, twoServices));
    answerLast(
        "zop.p.getPartners",
        Json::array({{{"id", 100},
                      {"title", "鲜果坊"},
                      {"tohome", "Y"},
                      {"address", "文二西路"},
                      {"sale_time_begin", 1800000000},
                      {"sale_time_end", 1800036000},
                      {"teams", Json::array({{{"id", 1}, {"title", "苹果"}, {"team_price", "5.00"}},
                                             {{"id", 2}, {"title", "香蕉"}, {"team_price", "3.50"}}})}}}));
    std::vector<std::string> stops;
    // Walks the window's keyboard chain and keeps the names of stops inside the table, so controls
    // elsewhere in the window cannot affect the counts.
    for (ui::View* view : host::KeyFocus::chain(stage.window())) {
        if (view->isDescendantOf(&screen->tableView())) stops.push_back(host::ViewRoles::name(*view));
    }
    // Counts the stops whose name contains all the given parts. A result of 1 shows that the parts
    // are read together and that no second stop repeats them.
    const auto stopHolding = [&](std::initializer_list<const char*> parts) {
        return std::count_if(stops.begin(), stops.end(), [&](const std::string& name) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](const char* part) { return name.find(part) != std::string::npos; });
        });
    };
    EXPECT_EQ(stopHolding({"鲜果坊", "到家", "文二西路"}), 1) << ::testing::PrintToString(stops);
    // Prices are read without trailing zeros: "5.00" becomes ￥5 and "3.50" becomes ￥3.5.
    EXPECT_EQ(stopHolding({"苹果", "￥5"}), 1) << ::testing::PrintToString(stops);
    EXPECT_EQ(stopHolding({"香蕉", "￥3.5"}), 1) << ::testing::PrintToString(stops);
    EXPECT_EQ(stopHolding({"家政保洁", "两小时上门"}), 1) << ::testing::PrintToString(stops);
    EXPECT_EQ(stopHolding({"洗衣", "上门取送"}), 1) << ::testing::PrintToString(stops);
    // Compares whole names here, unlike stopHolding: a part may occur within a longer name but
    // must not be a stop by itself.
    for (const char* apart : {"鲜果坊", "到家", "文二西路", "苹果", "￥5", "家政保洁", "两小时上门"}) {
        EXPECT_EQ(std::count(stops.begin(), stops.end(), apart), 0) << apart;
    }
    EXPECT_EQ(stopHolding({"鲜果坊", "苹果"}), 0) << "the row is not a stop beside its parts";
}

TEST(ZOPNearGatewayTest, TheTabShowsTheNearbyPageAndPagesThroughItsShops) {
    qvtest::Resident resident;
    // The gateway has to run before the push, which sends the first requests.
    resident.startGateway();
    liveAt(2, "嘉绿苑");
    ZOPHomeOperateView::receiveMemoryWarning();
    qvtest::ScreenStage stage;
    auto screen = stage.push(std::make_shared<ZOPNearViewController>());
    // The page and the shops are separate requests, so both are awaited; page() becomes 1 once
    // page 0 of the shops has been taken in.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return screen->home() && screen->page() == 1; }));
    EXPECT_FALSE(screen->home()->homenavs.empty());
    ASSERT_TRUE(screen->home()->entrytohomes);
    EXPECT_EQ(screen->home()->entrytohomes->banners.size(), 3u);
    EXPECT_FALSE(screen->home()->entrytohomes->recommend->teams.empty());
    EXPECT_EQ(screen->partnerArray().size(), 10u);
    std::vector<std::string> names;
    for (const auto& section : screen->datasource()) names.push_back(section->className());
    EXPECT_EQ(names, (std::vector<std::string>{"", "", ZOPHomeToHomeSectionView::kClassName,
                                               ZOPNearPartnersSectionView::kClassName}));
    stage.settle(1);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "near_tab_loaded"));
    EXPECT_EQ(qvtest::unnamedControls(stage.window()), std::vector<std::string>{});
    // Page on until a short page ends it.
    for (int pages = 0; pages < 5 && screen->refreshFooter().state() != ui::RefreshState::NoMoreData;
         ++pages) {
        screen->loadPartnerWithPage(screen->page());
        // Waiting on isLoading() works because the flag is already set when loadPartnerWithPage
        // returns; a second call made straight after the first is ignored for the same reason.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !screen->isLoading(); }));
    }
    // 嘉绿苑's sixteen shops: ten, then six (not yet short), then an empty page that ends paging.
    EXPECT_EQ(screen->page(), 3);
    EXPECT_EQ(screen->partnerArray().size(), 16u);
    EXPECT_EQ(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
    stage.settle(1);
    // Scrolls to the very end. The lower bound of 0 keeps the offset from going negative when the
    // content is shorter than the table.
    screen->tableView().setContentOffset(ui::Point(
        0, std::max(0.0, screen->tableView().contentSize().height - screen->tableView().bounds().height())));
    stage.settle(1);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "near_tab_end_of_paging"));
    EXPECT_EQ(qvtest::unnamedControls(stage.window()), std::vector<std::string>{});
    ZOPHomeOperateView::receiveMemoryWarning();
}

TEST(Shots, NearTabCached) {
    qvtest::Resident resident;
    liveAt(1, "翠苑一区");
    Json block = {
        {"title", ""},
        {"banners", Json::array({{{"title", "早餐到家"}, {"sub_title", "热乎乎"}},
                                 {{"title", "家政"}, {"sub_title", "两小时"}},
                                 {{"title", "洗衣"}, {"sub_title", "上门取送"}}})},
        {"recommend",
         {{"teams",
           Json::array({{{"id", 1}, {"title", "牛肉面"}, {"team_price", "22"}, {"market_price", "26"}}})}}}};
    // Stored before the push, with a scripted manager that is never told to answer, so the shot
    // shows the cached page; no shops are cached, so it has none.
    ZOPSettings::objectCache().setObject(ZOPSettings::sharedInstance().nearDataKey(),
                                         ZOPHome::fromJSON(nearbyPage(true, true, block))->archive());
    apptest::ScriptedAPIManager api;
    qvtest::ScreenStage stage;
    stage.push(std::make_shared<ZOPNearViewController>());
    stage.settle(1);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "near_tab_cached"));
    ZOPHomeOperateView::receiveMemoryWarning();
}

}  // namespace
