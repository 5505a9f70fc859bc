/*
 * Shows one destination on a map and offers ways to get there. The destination JSON and map type
 * must be set before the view loads, because viewDidLoad turns them into coordinates, a region and
 * a pin. The coordinates are kept in two datums: the map, the walking route and the system Maps
 * app use naviCoordsGd_, while the hand-off to other apps is given both. A tap in the callout
 * comes back through naviClick, which opens the action sheet, and the chosen button decides
 * between the Maps app, another app and a route drawn here. Position reports from the map feed the
 * route and the hand-off.
 */
#include "app/Location/MapViewController.h"

#include <cstdlib>

#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Location/CheckInstalledMapAPP.h"
#include "app/Location/LocIsBaidu.h"
#include "app/Location/ZOPCoordinateDatums.h"
#include "app/Location/ZOPMapHandOff.h"
#include "platform/core/Application.h"
#include "platform/core/Guard.h"
#include "platform/services/LocationService.h"
#include "platform/services/MapsApp.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Accessibility.h"

namespace {

constexpr double kDestinationMeters = 500.0;
constexpr double kUserMeters = 200.0;

// The number a text of the destination holds (0 when it holds none).
double numberOf(const nlohmann::json& navDic, const char* key) {
    // Coordinates may arrive as numbers or as text. strtod reads the leading number, so "121.47"
    // gives 121.47 and a text without a number gives 0. A missing key or another JSON type gives 0
    // too.
    const auto value = navDic.find(key);
    if (value == navDic.end()) return 0.0;
    if (value->is_number()) return value->get<double>();
    if (!value->is_string()) return 0.0;
    return std::strtod(value->get<std::string>().c_str(), nullptr);
}

std::string textOf(const nlohmann::json& navDic, const char* key) {
    const auto value = navDic.find(key);
    return value != navDic.end() && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

void MapViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    // Only type 1 gets the title and, further down, the destination pin; with another value the
    // screen is a plain map with the user's position.
    if (mapType_ == 1) setTitle(kTitle);

    regionMapView_ = std::make_shared<services::MapView>(view()->bounds());
    regionMapView_->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    regionMapView_->setDelegate(this);
    regionMapView_->setShowsUserLocation(true);
    // The system map's look: no scale, no compass while not rotated, its logo clear of the location button.
    regionMapView_->setShowsScale(false);
    regionMapView_->setShowsCompass(false);
    regionMapView_->setLogoCenter(ui::Point(view()->bounds().width() - 30, view()->bounds().height() - 20));
    view()->addSubview(regionMapView_);
    watchLocationPermission();

    // Kept above the screen's bottom edge (the screen ends above the window's when the bar is opaque).
    locationButton_ = std::make_shared<ui::Button>(ui::Rect(8, view()->bounds().height() - 58, 40, 40));
    // The flexible top margin keeps the gap to the bottom edge when the height changes: the gap is
    // 58 - 40 = 18 points, so in a view 600 high the button spans 542 to 582.
    locationButton_->setAutoresizingMask(ui::View::FlexibleTopMargin);
    locationButton_->setImage(ui::Image::named("wl_map_icon_position"));
    locationButton_->setImage(ui::Image::named("wl_map_icon_position_press"), ui::Highlighted);
    ui::setAccessibilityLabel(*locationButton_, texts::locateAgain);
    locationButton_->setBackgroundColor(ui::Color::clear());
    // The screen owns the button and the button owns this action, so the action goes through a
    // weak reference; a strong one would keep the two alive in a cycle.
    locationButton_->addAction(ui::TouchUpInside,
                               core::guard(weak_from_this(), [this](auto&&...) { goUserLoc(); }));
    view()->addSubview(locationButton_);

    if (mapType_ == 1) {
        // The coordinates must be worked out first: the region and the pin below both use
        // naviCoordsGd_.
        getChangedLoc();
        const auto region = regionMapView_->regionThatFits(
            services::MapView::regionMakeWithDistance(naviCoordsGd_, kDestinationMeters, kDestinationMeters));
        regionMapView_->setRegion(region, false);
        showAnnotation(naviCoordsGd_);
    }
}

void MapViewController::viewDidDisappear(bool animated) {
    ZOPBaseViewController::viewDidDisappear(animated);
    if (regionMapView_) regionMapView_->setDelegate(nullptr);
}

// The position delivered here is ignored, since nowCoords_ is filled by the map's own reports. The
// request serves to notice a refusal: the alert needs both an error and a denied or restricted
// status, so other failures stay silent.
void MapViewController::watchLocationPermission() {
    services::LocationService::shared().requestLocation(
        false, core::guard(weak_from_this(), [](const auto&, const auto&, const auto& error) {
            const auto status = services::LocationService::authorizationStatus();
            if (!error || (status != services::AuthorizationStatus::Denied &&
                           status != services::AuthorizationStatus::Restricted))
                return;
            std::make_shared<ui::AlertView>(kLocationOffTitle, kLocationOffMessage, texts::ok)->show();
        }));
}

// Reads the pair the destination was given in and derives the other by conversion, so both members
// describe the same place whichever app is chosen later. The pair that was not given is never read
// from the JSON.
void MapViewController::getChangedLoc() {
    if (LocIsBaidu::locIsBaid(navDic_)) {
        naviCoordsBd_ = {numberOf(navDic_, "baidu_lat"), numberOf(navDic_, "baidu_lng")};
        naviCoordsGd_ = bd09ToGcj02(naviCoordsBd_);
    } else {
        naviCoordsGd_ = {numberOf(navDic_, "google_lat"), numberOf(navDic_, "google_lng")};
        naviCoordsBd_ = gcj02ToBd09(naviCoordsGd_);
    }
}

// Only a "region" that is present and empty starts a reverse lookup. A missing or non-text region
// counts as found and gives an empty title, with the address from the destination as second line.
void MapViewController::showAnnotation(const services::Coordinate& coord) {
    const auto region = navDic_.find("region");
    if (region == navDic_.end() || !region->is_string() || !region->get<std::string>().empty()) {
        loadStatus_ = RegionAnnotation::kStateFound;
        addressStr_ = textOf(navDic_, "address");
        addAnnotationView(coord, textOf(navDic_, "region"), addressStr_);
        return;
    }
    // The looking-up state is shown before the request starts, and the answer then replaces it
    // with found or not found. addressStr_ follows along, because the hand-off passes it on as the
    // place's name.
    addressStr_.clear();
    loadStatus_ = RegionAnnotation::kStateLookingUp;
    addAnnotationView(coord, texts::loadingAddress, "");
    // Held in a member so that the geocoder outlives this call while its answer is pending.
    geocoder_ = std::make_unique<services::Geocoder>();
    geocoder_->reverseGeocodeLocation(
        coord, core::guard(weak_from_this(), [this, coord](const std::vector<services::Placemark>& placemarks,
                                                           const std::optional<std::string>& error) {
            if (!error && !placemarks.empty()) {
                const auto& first = placemarks.front().addressDictionary;
                addressStr_ = textOf(first, "Name");
                loadStatus_ = RegionAnnotation::kStateFound;
                addAnnotationView(coord, textOf(first, "SubLocality"), addressStr_);
            } else {
                addressStr_.clear();
                loadStatus_ = RegionAnnotation::kStateNotFound;
                addAnnotationView(coord, kNotFound, "");
            }
        }));
}

void MapViewController::addAnnotationView(const services::Coordinate& coord, const std::string& title,
                                          const std::string& subtitle) {
    // Clearing first keeps a single pin however often the state changes, so the index selected at
    // the end is 1 - 1 = 0. Selecting it opens the callout.
    regionMapView_->removeAllAnnotations();
    if (!regionAnnotation_) regionAnnotation_ = std::make_shared<RegionAnnotation>();
    // The same annotation object is updated in place, and before the pin is added, because
    // mapViewViewForAnnotation hands this object to the callout view.
    regionAnnotation_->coordinate = coord;
    regionAnnotation_->title = title;
    regionAnnotation_->subtitle = subtitle;
    regionAnnotation_->annotationStatus = loadStatus_;
    regionMapView_->addAnnotation({coord, title, subtitle});
    regionMapView_->selectAnnotation(regionMapView_->annotations().size() - 1);
}

std::shared_ptr<ui::View> MapViewController::mapViewViewForAnnotation(services::MapView&, std::size_t) {
    // One view serves every request, which fits a map with a single pin; the index is therefore
    // ignored. Setting the annotation rebuilds the callout even when the object is the same as
    // before.
    if (!annotationView_) {
        annotationView_ = std::make_shared<RegionAnnotationView>();
        annotationView_->setAcSheetDelegate(this);
    }
    annotationView_->setRegionAnnotaytion(regionAnnotation_);
    return annotationView_;
}

void MapViewController::mapViewDidUpdateUserLocation(services::MapView&, const services::Coordinate& location,
                                                     bool) {
    nowCoords_ = location;
}

std::optional<services::PolylineRenderer> MapViewController::mapViewRendererForOverlay(
    services::MapView&, const services::MapPolyline&) {
    return services::PolylineRenderer{ui::Color::red(), 5.0};
}

void MapViewController::goUserLoc() {
    // Before the map reported the resident's position there is nowhere to go.
    if (!nowCoords_) return;
    regionMapView_->setRegion(
        services::MapView::regionMakeWithDistance(*nowCoords_, kUserMeters, kUserMeters), true);
}

void MapViewController::drawRout() {
    // The old route goes first, so if the position is missing or the request fails the map is left
    // without a route. Of several routes only the first is drawn, in the style
    // mapViewRendererForOverlay returns.
    regionMapView_->removeOverlays();
    // The route starts at the resident's position; before the map reported one there is no route to draw.
    if (!nowCoords_) return;
    directions_ = std::make_unique<services::Directions>(
        services::DirectionsRequest{*nowCoords_, naviCoordsGd_, services::TransportType::Walking, true});
    directions_->calculate(core::guard(weak_from_this(), [this](const std::vector<services::Route>& routes,
                                                                const std::optional<std::string>& error) {
        if (error || routes.empty()) return;
        regionMapView_->addOverlay({routes.front().polyline});
    }));
}

void MapViewController::doAcSheet() {
    // The button order comes from checkHasOwnApp, and actionSheetClickedButtonAtIndex relies on
    // the system Maps entry being its first title.
    auto sheet = std::make_shared<ui::ActionSheet>("导航到 " + textOf(navDic_, "address"), texts::cancel, "",
                                                   CheckInstalledMapAPP::checkHasOwnApp());
    sheet->setDelegate(this);
    sheet->showInView(view().get());
}

void MapViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, std::int64_t index) {
    if (index == sheet.cancelButtonIndex()) return;
    const std::string title = sheet.buttonTitleAtIndex(index);
    // The system Maps app is known by its position and the rest by title, because the index of
    // each later entry depends on which apps are installed: with only 百度 present, 显示路线 is at 2,
    // with all three at 4.
    if (index == 0) {
        services::MapsApp::shared().openMapsWithItems(
            {services::MapItem{true, {}, ""}, services::MapItem{false, naviCoordsGd_, addressStr_}},
            {{"directionsMode", "driving"}, {"showsTraffic", true}});
    } else if (title == CheckInstalledMapAPP::kShowRoute) {
        drawRout();
    } else if (auto url =
                   ZOPMapHandOff::urlForApp(title, {naviCoordsGd_, naviCoordsBd_, addressStr_}, nowCoords_)) {
        core::Application::shared().openURL(*url);
    }
}
