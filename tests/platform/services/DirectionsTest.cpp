/*
 * Checks routes along streets, reverse geocoding and the views a map shows for its pins.
 * Directions and the geocoder answer through callbacks on the main run loop, so the tests run it
 * by hand after asking. The map test needs no such step: pin views are placed, moved and detached
 * within the calls themselves.
 */
#include "platform/services/Directions.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/services/Geocoder.h"
#include "platform/services/MapView.h"

namespace services {
namespace {

using core::RunLoop;

// Whether `point` lies on one of the streets' segments (within a metre).
bool onAStreet(const Coordinate& point, const PlaceData& data) {
    for (const auto& street : data.streets()) {
        // Starting at 1 pairs each point with the one before it, so a street with fewer than two
        // points has no segment to match.
        for (std::size_t i = 1; i < street.points.size(); ++i) {
            const Coordinate& a = street.points[i - 1];
            const Coordinate& b = street.points[i];
            // Going from a to b by way of the point is hardly longer than going directly if the
            // point is on the segment. The metre limits this extra length, not the distance to the
            // side: 5 m beside the middle of a 100 m segment adds about 0.5 m and still counts.
            const double along = distanceInMeters(a, point) + distanceInMeters(point, b);
            if (along - distanceInMeters(a, b) < 1.0) return true;
        }
    }
    return false;
}

TEST(Directions, RoutesFollowTheStreetsOrGoStraightWithoutThem) {
    const auto& data = PlaceData::shared();
    ASSERT_FALSE(data.streets().empty());
    const Coordinate home{30.2745, 120.153};
    const Coordinate shop{30.28512, 120.12344};
    const Route route = Directions::routeBetween(home, shop, data);
    // More than three points means at least two between the ends, so the loop below has something
    // to check.
    ASSERT_GT(route.polyline.size(), 3u);
    EXPECT_EQ(route.polyline.front(), home);
    EXPECT_EQ(route.polyline.back(), shop);
    // The first and last points are left out: they are home and shop themselves, which need not
    // lie on a street.
    for (std::size_t i = 1; i + 1 < route.polyline.size(); ++i)
        EXPECT_TRUE(onAStreet(route.polyline[i], data)) << i;
    EXPECT_GE(route.distance, distanceInMeters(home, shop));

    // Loading a file that does not exist still returns usable data, and the route is then just the
    // two ends.
    const PlaceData none = PlaceData::load("/nonexistent/places.json");
    const Route straight = Directions::routeBetween(home, shop, none);
    EXPECT_EQ(straight.polyline, (std::vector<Coordinate>{home, shop}));

    // Far from every street (another city): straight as well.
    const Coordinate beijing{39.9042, 116.4074};
    EXPECT_EQ(Directions::routeBetween(beijing, {39.91, 116.41}, data).polyline.size(), 2u);
}

TEST(Directions, AnswersOnTheMainLoopAndDropsAnswersOfAServiceThatWentAway) {
    int answers = 0;
    {
        // Destroyed at the end of this block, before the loop runs, so its callback must never be
        // called. That is why the count below is 1 and not 2.
        Directions gone({{30.2745, 120.153}, {30.28512, 120.12344}, TransportType::Walking, true});
        gone.calculate([&](const auto&, const auto&) { ++answers; });
    }
    Directions kept({{30.2745, 120.153}, {30.28512, 120.12344}, TransportType::Walking, true});
    std::vector<Route> routes;
    kept.calculate([&](const std::vector<Route>& r, const std::optional<std::string>& error) {
        ++answers;
        EXPECT_FALSE(error);
        routes = r;
    });
    // Still zero after calculate(): the answer never comes from inside the call.
    EXPECT_EQ(answers, 0);
    RunLoop::main().runPending();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(routes.size(), 1u);
}

TEST(Geocoder, NamesTheNearestPlaceAndItsDistrictOrFails) {
    Geocoder geocoder;
    std::vector<Placemark> found;
    std::optional<std::string> failure;
    geocoder.reverseGeocodeLocation({30.28512, 120.12344}, [&](const auto& placemarks, const auto& error) {
        found = placemarks;
        failure = error;
    });
    RunLoop::main().runPending();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(failure);
    EXPECT_EQ(found[0].addressDictionary["Name"], "翠苑一区");
    EXPECT_EQ(found[0].addressDictionary["SubLocality"], "西湖区");

    // The callback overwrites the results of the first lookup, so an empty list and a set failure
    // show that this one was answered too.
    geocoder.reverseGeocodeLocation({0, 0}, [&](const auto& placemarks, const auto& error) {
        found = placemarks;
        failure = error;
    });
    RunLoop::main().runPending();
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(failure);
}

class ViewForPins : public MapViewDelegate {
  public:
    // The delegate holds its own reference, so the pin still exists after the map lets go of it
    // and its superview can be checked.
    std::shared_ptr<ui::View> pin = std::make_shared<ui::View>(ui::Rect(0, 0, 20, 10));
    std::shared_ptr<ui::View> mapViewViewForAnnotation(MapView&, std::size_t) override { return pin; }
};

TEST(MapView, DelegateViewsFollowTheirPinsAndOverlaysComeAndGo) {
    MapView map(ui::Rect(0, 0, 300, 200));
    ViewForPins delegate;
    map.setDelegate(&delegate);
    const Coordinate spot{30.28512, 120.12344};
    map.setCenterCoordinate(spot);
    map.addAnnotation({spot, "x", ""});
    EXPECT_EQ(map.annotationViewAt(0), delegate.pin);
    EXPECT_EQ(delegate.pin->superview(), &map);
    EXPECT_EQ(delegate.pin->center(), map.convertCoordinate(spot));
    map.setCenterCoordinate({30.29, 120.13});
    // The same coordinate now converts to another point in the view, and the pin has to be there
    // without a pass of the loop.
    EXPECT_EQ(delegate.pin->center(), map.convertCoordinate(spot)) << "moved with the map";
    map.removeAllAnnotations();
    EXPECT_EQ(delegate.pin->superview(), nullptr);

    map.addOverlay({{spot, {30.29, 120.13}}});
    EXPECT_EQ(map.overlays().size(), 1u);
    map.removeOverlays();
    EXPECT_TRUE(map.overlays().empty());
    // Runs what is still queued on the main loop while the map and its delegate exist.
    RunLoop::main().runPending();
}

}  // namespace
}  // namespace services
