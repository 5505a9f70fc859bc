/*
 * Drives the map screen on a test stage and checks what a resident sees and what is handed to
 * other map apps. show() gives the screen its destination, pushes it and lets the stage settle,
 * which brings it to its final load status; openSheet() then opens the choice of map apps. Results
 * are read from pins, overlays and alerts, and from shared services that record opened URLs, map
 * launches and route requests. The fixture resets several of these around its tests, while tests
 * that change location or permission put those back themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Location/MapViewController.h"
#include "app/Location/Public/ZOPLocationScreens.h"
#include "app/Location/ZOPCoordinateDatums.h"
#include "platform/core/Application.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/services/Directions.h"
#include "platform/services/Geocoder.h"
#include "platform/services/InstalledMapApps.h"
#include "platform/services/LocationService.h"
#include "platform/services/MapsApp.h"
#include "platform/services/Permissions.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// from_map_type picks the coordinate pair to read, here google_lat and google_lng. The eight
// decimals matter: the Google link is expected to carry the text 30.28512000,120.12344000.
const nlohmann::json kNoodleShop = {{"region", "巷口面馆"},         {"address", "文二西路翠苑一区"},
                                    {"from_map_type", "google"},    {"google_lat", "30.28512000"},
                                    {"google_lng", "120.12344000"}, {"city", "杭州市"}};

class MapViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::Application::shared().resetForTesting();
        services::MapsApp::shared().resetForTesting();
        services::Geocoder::setFailureForTesting(false);
        services::Directions::setFailureForTesting(false);
        // The list of route requests outlives a test, and the route test starts by expecting it
        // empty.
        services::Directions::asked().clear();
    }
    void TearDown() override {
        // Sheets and alerts are closed first and the stage settled, so their closing is over
        // before the application is reset.
        for (const auto& sheet : ui::ActionSheet::visibleSheets()) sheet->pressButton("取消");
        for (const auto& alert : ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        stage.settle();
        core::Application::shared().resetForTesting();
        services::Geocoder::setFailureForTesting(false);
        services::Directions::setFailureForTesting(false);
    }
    std::shared_ptr<MapViewController> show(const nlohmann::json& navDic) {
        screen = std::make_shared<MapViewController>();
        // Destination and map type go in before the push, since showing the screen starts its
        // loading.
        screen->setNavDic(navDic);
        screen->setMapType(1);
        stage.push(screen);
        stage.settle();
        return screen;
    }
    std::shared_ptr<ui::ActionSheet> openSheet() {
        screen->naviClick();
        stage.settle();
        const auto sheets = ui::ActionSheet::visibleSheets();
        // Null when naviClick() opened no sheet.
        return sheets.empty() ? nullptr : sheets.back();
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    std::shared_ptr<MapViewController> screen;
};

TEST_F(MapViewControllerTest, ShowsTheGivenPlaceInTheFoundCalloutWithTheWidthRule) {
    // With a region in the destination no lookup is needed, so the screen ends in status 4, found,
    // with the given texts.
    show(kNoodleShop);
    EXPECT_EQ(screen->title(), "查看地理位置");
    EXPECT_EQ(screen->loadStatus(), 4);
    EXPECT_EQ(screen->addressStr(), "文二西路翠苑一区");
    // A google point reaches the map unconverted, unlike the baidu point tested further down.
    EXPECT_NEAR(screen->naviCoordsGd().latitude, 30.28512, 1e-12);
    EXPECT_NEAR(screen->regionMapView().centerCoordinate().latitude, 30.28512, 1e-9);
    ASSERT_EQ(screen->regionMapView().annotations().size(), 1u);
    ASSERT_TRUE(screen->annotationView());
    EXPECT_EQ(screen->regionMapView().annotationViewAt(0), screen->annotationView());
    EXPECT_TRUE(stage.shows("巷口面馆"));
    EXPECT_TRUE(stage.shows("文二西路翠苑一区"));

    struct Case {
        std::string title;
        std::string subtitle;
        double width;  // of the callout in the found state
    };
    const double longLine = ui::Font::system(12).boundingSize("文二西路翠苑一区", 235).width;
    // The width is that of the wider text, at least 80, plus 75 for the rest of the callout: two
    // short words give 80 + 75 = 155.
    const std::vector<Case> cases = {
        {"面馆", "", 80 + 75},  // two short words: at least 80
        {"面馆", "文二西路翠苑一区", std::max(longLine, 80.0) + 75},
    };
    for (const auto& c : cases) {
        RegionAnnotation annotation;
        annotation.title = c.title;
        annotation.subtitle = c.subtitle;
        EXPECT_NEAR(RegionAnnotationView::sizeFor(annotation).width, c.width, 1e-9) << c.title;
        // In the not-found state the width is 185 for both cases, so the texts play no part in it.
        annotation.annotationStatus = RegionAnnotation::kStateNotFound;
        EXPECT_EQ(RegionAnnotationView::sizeFor(annotation).width, 185);
    }
    // A long line is measured within 235 points (wrapped there), so the callout is at most 235 + 75 wide.
    RegionAnnotation wide;
    wide.title = "杭州市西湖区文二西路翠苑一区东区六幢一单元一〇一室旁边的巷口面馆总店";
    // Guards the case itself: if this title fitted within 235 points, the checks below would prove
    // nothing about wrapping.
    EXPECT_GT(ui::Font::system(14).widthOfText(wide.title), 235);
    const double width = RegionAnnotationView::sizeFor(wide).width;
    EXPECT_LE(width, 235 + 75);
    // The wrapped text still has to use most of the room it is given, so the width lies above 295
    // and at 310 at the most.
    EXPECT_GT(width, 220 + 75);
}

TEST_F(MapViewControllerTest, AnEmptyRegionIsLookedUpThenFoundOrNot) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        services::Geocoder::setFailureForTesting(fails);
        auto navDic = kNoodleShop;
        navDic["region"] = "";
        screen = std::make_shared<MapViewController>();
        screen->setNavDic(navDic);
        screen->setMapType(1);
        // Pushed without settling, unlike in show(), so the looking-up state can be seen before
        // the geocoder answers. The status then goes from 3 to 4 when an address is found and to 5
        // when it is not.
        stage.navigation().pushViewController(screen, false);
        EXPECT_EQ(screen->loadStatus(), 3) << "looking up first";
        EXPECT_EQ(screen->regionAnnotation()->title, "加载地址中...");
        EXPECT_EQ(screen->addressStr(), "");
        stage.settle();
        if (fails) {
            EXPECT_EQ(screen->loadStatus(), 5);
            EXPECT_EQ(screen->regionAnnotation()->title, "没有找到有效地址");
            EXPECT_TRUE(stage.shows("加载地址失败"));
            EXPECT_EQ(screen->addressStr(), "");
        } else {
            EXPECT_EQ(screen->loadStatus(), 4);
            EXPECT_EQ(screen->regionAnnotation()->title, "西湖区");
            EXPECT_EQ(screen->regionAnnotation()->subtitle, "翠苑一区");
            // addressStr() takes the subtitle of the found pin, not the district in its title.
            EXPECT_EQ(screen->addressStr(), "翠苑一区");
        }
        EXPECT_EQ(screen->regionMapView().annotations().size(), 1u) << "each placing replaces the pin";
        // The stack goes back to its root, so the second pass starts from the same place with a
        // new screen.
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(MapViewControllerTest, BaiduDestinationsAreConvertedForTheMapAndSentUnchangedToBaidu) {
    services::InstalledMapApps::install({"baidumap"});
    const nlohmann::json navDic = {{"region", "巷口面馆"},
                                   {"address", "文二西路"},
                                   {"from_map_type", "baidu"},
                                   {"baidu_lat", "30.29097000"},
                                   {"baidu_lng", "120.13004000"}};
    show(navDic);
    // Baidu uses its own datum, BD-09, while the map works in GCJ-02. The expected point comes
    // from the app's own conversion, so this checks that the conversion is applied, not that its
    // formula is right.
    const auto gcj = bd09ToGcj02({30.29097, 120.13004});
    EXPECT_EQ(screen->naviCoordsGd(), gcj);
    EXPECT_NEAR(screen->regionMapView().annotations()[0].coordinate.latitude, gcj.latitude, 1e-12);
    auto sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->pressButton("百度地图"));
    const auto opened = core::Application::shared().openedURLs();
    ASSERT_EQ(opened.size(), 1u);
    // Baidu gets the original text with its eight decimals, not a point converted there and back.
    // The doubled ampersand is part of the expected link.
    EXPECT_NE(opened[0].find("destination=30.29097000,120.13004000&&mode=driving"), std::string::npos)
        << opened[0];
}

TEST_F(MapViewControllerTest, EachMapAppShowsTheResidentWhereItsRouteLeads) {
    services::InstalledMapApps::install({"iosamap", "baidumap", "comgooglemaps"});
    show(kNoodleShop);
    struct Case {
        const char* choice;
        const char* app;
        const char* message;
    };
    // Amap and Apple's map report the address, Google the coordinates. For Baidu the shop's point
    // is converted first, so just the leading digit of its latitude is pinned.
    const Case cases[] = {
        {"高德地图", "高德地图", "已开始导航到 文二西路翠苑一区"},
        {"苹果地图", "地图", "已开始导航到 文二西路翠苑一区"},
        {"google地图", "谷歌地图", "已开始导航到 30.28512000,120.12344000"},
        {"百度地图", "百度地图", "已开始导航到 3"},  // the shop's point in Baidu's datum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        auto sheet = openSheet();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->pressButton(c.choice));
        stage.settle();
        const auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u) << "the hand-off is seen";
        EXPECT_EQ(alerts[0]->title(), c.app);
        // rfind() limited to position 0 can match only at the very start, so a result of 0 means
        // that the message begins with the expected text.
        EXPECT_EQ(alerts[0]->message().rfind(c.message, 0), 0u) << alerts[0]->message();
        // Closing the alert lets the next round count exactly one again.
        EXPECT_TRUE(alerts[0]->pressButton("好"));
        stage.settle();
    }
}

TEST_F(MapViewControllerTest, TheSheetOffersTheInstalledAppsAndHandsTheDestinationOver) {
    services::InstalledMapApps::install({"iosamap", "baidumap", "comgooglemaps"});
    // With locating failed, the map has no position to report, and the test itself decides when
    // the origin becomes known. The service is restored once the screen has settled.
    services::LocationService::shared().setFailureForTesting(services::LocationError::kLocateFailed);
    show(kNoodleShop);
    services::LocationService::shared().resetForTesting();
    auto sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "导航到 文二西路翠苑一区");
    std::vector<std::string> titles;
    for (std::int64_t i = 0; i < sheet->numberOfButtons(); ++i)
        titles.push_back(sheet->buttonTitleAtIndex(i));
    // The order is the sheet's own, not that of the installation above: Apple's map first, then
    // the installed apps, then drawing the route and cancelling.
    EXPECT_EQ(titles, (std::vector<std::string>{"苹果地图", "google地图", "高德地图", "百度地图", "显示路线",
                                                "取消"}));

    // Before the map reported the resident's position the origin is left out, not sent as (0, 0).
    EXPECT_TRUE(sheet->pressButton("google地图"));
    ASSERT_EQ(core::Application::shared().openedURLs().size(), 1u);
    EXPECT_EQ(core::Application::shared().openedURLs()[0],
              "comgooglemaps://?daddr=30.28512000,120.12344000&directionsmode=transit");

    // Reports the position by hand, in the map's place. From here on the Google link also carries
    // a start, 30.27450000,120.15300000.
    screen->mapViewDidUpdateUserLocation(screen->regionMapView(), {30.2745, 120.153}, true);
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->pressButton("google地图"));
    EXPECT_EQ(core::Application::shared().openedURLs().back(),
              "comgooglemaps://"
              "?saddr=30.27450000,120.15300000&daddr=30.28512000,120.12344000&directionsmode=transit");

    sheet = openSheet();
    EXPECT_TRUE(sheet->pressButton("苹果地图"));
    // Apple's map is launched with map items instead of a URL: the first stands for the current
    // location, the second is the destination.
    const auto& openings = services::MapsApp::shared().openings();
    ASSERT_EQ(openings.size(), 1u);
    ASSERT_EQ(openings[0].items.size(), 2u);
    EXPECT_TRUE(openings[0].items[0].isCurrentLocation);
    EXPECT_EQ(openings[0].items[1].name, "文二西路翠苑一区");
    EXPECT_EQ(openings[0].launchOptions["directionsMode"], "driving");
    EXPECT_EQ(openings[0].launchOptions["showsTraffic"], true);

    // Counted before the press, because the earlier choices have already opened links.
    const auto before = core::Application::shared().openedURLs().size();
    sheet = openSheet();
    EXPECT_TRUE(sheet->pressButton("取消"));
    EXPECT_EQ(core::Application::shared().openedURLs().size(), before);
}

TEST_F(MapViewControllerTest, TheWalkingRouteFollowsTheStreetsAndIsReplacedOnRedraw) {
    services::LocationService::shared().setFailureForTesting(services::LocationError::kLocateFailed);
    show(kNoodleShop);
    services::LocationService::shared().resetForTesting();
    EXPECT_FALSE(screen->nowCoords());
    // Without a position there is no start for a route, so drawRout() must not even ask for
    // directions.
    screen->drawRout();
    stage.settle();
    EXPECT_TRUE(screen->regionMapView().overlays().empty())
        << "no route before the resident's position is known";
    EXPECT_TRUE(services::Directions::asked().empty());

    const services::Coordinate home{30.2745, 120.153};
    screen->mapViewDidUpdateUserLocation(screen->regionMapView(), home, true);
    screen->drawRout();
    stage.settle();
    ASSERT_EQ(services::Directions::asked().size(), 1u);
    EXPECT_EQ(services::Directions::asked()[0].transportType, services::TransportType::Walking);
    // Alternative routes are asked for, yet a single one is drawn.
    EXPECT_TRUE(services::Directions::asked()[0].requestsAlternateRoutes);
    ASSERT_EQ(screen->regionMapView().overlays().size(), 1u);
    const auto& route = screen->regionMapView().overlays()[0].points;
    ASSERT_GT(route.size(), 2u) << "along the streets, not straight";
    // Both ends are compared exactly: the route begins at the reported position and ends at the
    // destination's point.
    EXPECT_EQ(route.front(), home);
    EXPECT_EQ(route.back(), screen->naviCoordsGd());

    screen->drawRout();  // drawn again: the old route goes
    stage.settle();
    EXPECT_EQ(screen->regionMapView().overlays().size(), 1u);

    // The last route is still on the map here, so the empty overlay list below shows that it is
    // removed even when no new one comes.
    services::Directions::setFailureForTesting(true);
    screen->drawRout();
    stage.settle();
    EXPECT_TRUE(screen->regionMapView().overlays().empty()) << "an error draws nothing";
}

TEST_F(MapViewControllerTest, DeniedLocationSaysSoAndStillShowsTheDestination) {
    // Set before the screen is made, so that the screen meets the denied permission on its first
    // showing.
    services::Permissions::shared().setStatusForTesting(services::PermissionKind::Location,
                                                        services::AuthorizationStatus::Denied);
    show(kNoodleShop);
    const auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "当前定位服务不可用");
    EXPECT_EQ(alerts[0]->message(), "请到“设置->隐私->定位服务”中开启定位");
    EXPECT_TRUE(alerts[0]->pressButton("确定"));
    EXPECT_FALSE(screen->nowCoords());
    EXPECT_EQ(screen->regionMapView().annotations().size(), 1u);
    // The fixture does not reset permissions, so the denied state would otherwise reach later
    // tests.
    services::Permissions::shared().resetForTesting();
}

TEST_F(MapViewControllerTest, RegistryMakesTheShopMapFromItsDestination) {
    registerLocationScreens();
    // The registry makes the screen from its class name and JSON parameters; the cast gives null
    // if another class comes back.
    auto made = std::dynamic_pointer_cast<MapViewController>(ZOPScreenRegistry::shared().makeScreen(
        MapViewController::kClassName, {{"mapType", 1}, {"navDic", kNoodleShop}}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->mapType(), 1);
    EXPECT_EQ(made->navDic()["region"], "巷口面馆");
    ZOPScreenRegistry::shared().resetForTesting();
}

TEST(Shots, ShopMap) {
    // This test does not use the fixture, so it makes its own resident and stage. The resident
    // comes first and so outlives the stage.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    auto screen = std::make_shared<MapViewController>();
    screen->setNavDic(kNoodleShop);
    screen->setMapType(1);
    stage.push(screen);
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_shop_map"));
    // A start closer to the shop than in the route test: about 0.004 degrees of latitude away
    // instead of 0.011.
    screen->mapViewDidUpdateUserLocation(screen->regionMapView(), {30.2810, 120.1330}, true);
    screen->drawRout();
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_shop_map_route"));
    auto looking = std::make_shared<MapViewController>();
    auto navDic = kNoodleShop;
    navDic["region"] = "";
    looking->setNavDic(navDic);
    looking->setMapType(1);
    stage.navigation().pushViewController(looking, false);
    // Taken before settling, while the lookup is still open. The settle afterwards lets it finish
    // before the stage goes.
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_shop_map_looking_up"));
    stage.settle();
}

}  // namespace
