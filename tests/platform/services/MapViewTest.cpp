/*
 * Checks the map view's geometry, its reports to the delegate and its drawing. The fixture puts a
 * map of 375 by 250 points into a key window, so touches sent to the window reach it, and a
 * Recorder notes what the map reports. Moves and animations go on as the main loop runs, so the
 * tests advance the loop before they look at the records. The last test works without the fixture
 * and looks at pixels of a snapshot.
 */
#include "platform/services/MapView.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/AtomicFile.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/services/LocationService.h"
#include "platform/services/PlaceData.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/Window.h"

namespace {

using core::RunLoop;
using namespace services;

// Keeps the reports in the order they came, so a test can check their number as well as their
// values.
struct Recorder : MapViewDelegate {
    std::vector<bool> moves;
    std::vector<Coordinate> positions;
    void mapViewDidMoveByUser(MapView&, bool byUser) override { moves.push_back(byUser); }
    void mapViewDidUpdateUserLocation(MapView&, const Coordinate& c, bool) override {
        positions.push_back(c);
    }
};

class MapViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Work left on the shared main loop by an earlier test is run off before the new map
        // exists.
        RunLoop::main().runUntilIdle();
        Permissions::shared().resetForTesting();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        map = std::make_shared<MapView>(ui::Rect(0, 0, 375, 250));
        window->setRootView(std::make_shared<ui::View>());
        window->rootView()->addSubview(map);
        map->setDelegate(&recorder);
    }
    void TearDown() override { Permissions::shared().resetForTesting(); }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<MapView> map;
    Recorder recorder;
};

TEST_F(MapViewTest, PointsAndCoordinatesConvertBothWays) {
    const Coordinate hangzhou{30.2745, 120.153};
    map->setCenterCoordinate(hangzhou);
    map->setZoomLevel(16.1);
    const ui::Point middle = map->convertCoordinate(hangzhou);
    // The centre coordinate lies in the middle of the view: 375 / 2 = 187.5 and 250 / 2 = 125.
    EXPECT_NEAR(middle.x, 187.5, 1e-6);
    EXPECT_NEAR(middle.y, 125, 1e-6);
    for (const ui::Point p : {ui::Point{0, 0}, ui::Point{375, 250}, ui::Point{20, 200}}) {
        // Point to coordinate and back again must give the same point; two corners and a point off
        // the centre are tried.
        const ui::Point back = map->convertCoordinate(map->convertPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-6);
        EXPECT_NEAR(back.y, p.y, 1e-6);
    }
    // North is up and east is right.
    EXPECT_GT(map->convertPoint({0, 0}).latitude, hangzhou.latitude);
    EXPECT_GT(map->convertPoint({375, 0}).longitude, hangzhou.longitude);
}

TEST_F(MapViewTest, RegionOfADistanceIsShownWhole) {
    const Coordinate shop{30.2594, 120.13};
    const auto wanted = MapView::regionMakeWithDistance(shop, 500, 500);
    map->setRegion(wanted);
    const CoordinateRegion shown = map->region();
    EXPECT_EQ(map->centerCoordinate(), shop);
    EXPECT_GE(shown.latitudeDelta, wanted.latitudeDelta * 0.999);
    EXPECT_GE(shown.longitudeDelta, wanted.longitudeDelta * 0.999);
    // The smaller of the two ratios belongs to the span that limits the zoom. For a square of 500
    // m in a view of 375 by 250 the height limits: 250 points show 500 m, so 375 points show about
    // 750 m. The ratios are then about 1 for the latitude and 1.5 for the longitude.
    EXPECT_LT(
        std::min(shown.latitudeDelta / wanted.latitudeDelta, shown.longitudeDelta / wanted.longitudeDelta),
        1.01)
        << "one of the spans fits exactly";
}

TEST_F(MapViewTest, DraggingMovesTheCentreAndEndsWithAUserMove) {
    map->setCenterCoordinate({30.2745, 120.153});
    RunLoop::main().runPending();
    // Setting the centre can be reported as a move too. The loop has run by now, so clearing here
    // leaves the drag's own reports.
    recorder.moves.clear();
    const Coordinate before = map->centerCoordinate();
    // The coordinate the finger takes hold of; after the drag it must lie under the finger's last
    // point.
    const Coordinate underStart = map->convertPoint({200, 120});
    window->sendTouch(ui::TouchPhase::Began, {200, 120});
    for (int step = 1; step <= 10; ++step) {
        // Ten steps of 10 points to the left take x from 200 to 100, where the touch ends.
        window->sendTouch(ui::TouchPhase::Moved, {200.0 - 10 * step, 120.0});
        RunLoop::main().advance(0.016);
    }
    window->sendTouch(ui::TouchPhase::Ended, {100, 120});
    RunLoop::main().runPending();

    EXPECT_GT(map->centerCoordinate().longitude, before.longitude) << "dragging left shows what lies east";
    const Coordinate underFinger = map->convertPoint({100, 120});
    EXPECT_NEAR(underFinger.longitude, underStart.longitude, 1e-9) << "the map stays under the finger";
    // One report stands for the whole drag, not one for each of its ten steps.
    EXPECT_EQ(recorder.moves, std::vector<bool>{true});

    map->setCenterCoordinate(before, true);
    // Halfway through the animation nothing new may be reported. The next advance brings the time
    // to one and a half durations, past the end, and the move is then reported as not made by the
    // user.
    RunLoop::main().advance(MapView::kAnimationDuration / 2);
    EXPECT_EQ(recorder.moves.size(), 1u);
    RunLoop::main().advance(MapView::kAnimationDuration);
    EXPECT_EQ(recorder.moves, (std::vector<bool>{true, false}));
}

TEST_F(MapViewTest, ShowingTheUserLocationReportsTheDevicePosition) {
    map->setShowsUserLocation(true);
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(recorder.positions.size(), 1u);
    EXPECT_EQ(recorder.positions[0], LocationService::devicePosition());
    ASSERT_TRUE(map->userLocation());
}

TEST(Shots, MapView) {
    auto map = std::make_shared<MapView>(ui::Rect(0, 0, 375, 250));
    map->setCenterCoordinate(PlaceData::shared().defaultPosition());
    map->setZoomLevel(16.1);
    map->setShowsCompass(false);
    map->setShowsScale(false);
    map->setShowsUserLocation(true);
    map->setShowsAccuracyRing(false);
    RunLoop::main().runUntilIdle();
    map->addAnnotation({{30.2738, 120.1552}, "梧桐苑", ""});
    map->selectAnnotation(0);
    const ui::Image shot = ui::Renderer::snapshot(*map);
    // 750 pixels for 375 points make two pixels a point, so pixel (375, 250) read below is the
    // middle of the view.
    ASSERT_EQ(shot.pixelWidth(), 750);
    // The background is the map's and the device's position is drawn blue at the centre.
    const ui::Color centre = shot.pixel(375, 250);
    EXPECT_GT(centre.b(), centre.r());
    // The picture is written only when the environment names a folder; the checks above run either
    // way.
    if (const char* folder = std::getenv("QV_SHOTS_DIR")) {
        EXPECT_TRUE(core::AtomicFile::write(std::string(folder) + "/services_map_view.png", shot.pngData()));
    }
}

}  // namespace
