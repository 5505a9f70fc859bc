/*
 * Draws a map from the place data and keeps its centre and zoom level as the only state of the
 * viewport. Coordinates are projected to points of a square world whose size depends on the zoom,
 * then shifted so the centre falls in the middle of the bounds. Each change of the viewport takes
 * the same path: store the new values, ask for a redraw, move the annotation views, then let
 * moved() tell the delegate later through the main loop. Annotations and their views lie in two
 * vectors that share indices.
 */
#include "platform/services/MapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/services/LocationService.h"
#include "platform/services/PlaceData.h"
#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/text/Font.h"

namespace services {

namespace {

constexpr double kTileSize = 256.0;
constexpr double kStreetSpacing = 128.0;  // world points between drawn streets

// The writes to zoomLevel_ below go through this clamp, so the power of two in worldSize() stays
// within known limits.
double clampZoom(double level) {
    return std::clamp(level, MapView::kMinZoomLevel, MapView::kMaxZoomLevel);
}

}  // namespace

MapView::MapView(const ui::Rect& frame) : ui::View(frame) {
    // Annotation views keep following their coordinates when these leave the visible area;
    // clipping hides them there.
    setClipsToBounds(true);
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    pan->addAction([this](ui::GestureRecognizer& recognizer) { onPan(recognizer); });
    addGestureRecognizer(pan);
}

MapView::~MapView() {
    if (pendingMove_ != 0) core::RunLoop::main().cancel(pendingMove_);
}

double MapView::worldSize() const {
    // The world is 256 points wide at level 0 and doubles with each level: 2048 at level 3.
    return kTileSize * std::pow(2.0, zoomLevel_);
}

// Web Mercator projection with x growing east and y growing south. Longitude 0, latitude 0 at
// level 0 lands on (128, 128). The latitude limit is where the world becomes square; towards the
// poles the formula would run to infinity.
ui::Point MapView::project(const Coordinate& coordinate) const {
    const double size = worldSize();
    const double latitude =
        std::clamp(coordinate.latitude, -85.05112878, 85.05112878) * std::numbers::pi / 180.0;
    const double x = (coordinate.longitude + 180.0) / 360.0 * size;
    const double y = (1.0 - std::asinh(std::tan(latitude)) / std::numbers::pi) / 2.0 * size;
    return {x, y};
}

// The inverse of project() at the same zoom level. Longitude is not wrapped, so a point beyond the
// world's edge gives a value past 180 degrees.
Coordinate MapView::unproject(const ui::Point& world) const {
    const double size = worldSize();
    const double longitude = world.x / size * 360.0 - 180.0;
    const double latitude =
        std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * world.y / size))) * 180.0 / std::numbers::pi;
    return {latitude, longitude};
}

ui::Point MapView::convertCoordinate(const Coordinate& coordinate) const {
    const ui::Point at = project(coordinate);
    const ui::Point middle = project(center_);
    // For a view 300 points wide, a coordinate 40 world points east of the centre appears at x =
    // 40 + 150 = 190.
    return {at.x - middle.x + bounds().width() / 2.0, at.y - middle.y + bounds().height() / 2.0};
}

Coordinate MapView::convertPoint(const ui::Point& point) const {
    const ui::Point middle = project(center_);
    return unproject(
        {middle.x + point.x - bounds().width() / 2.0, middle.y + point.y - bounds().height() / 2.0});
}

// The new centre applies at once, also when animated; the flag only sets how long moved() waits
// before telling the delegate.
void MapView::setCenterCoordinate(const Coordinate& center, bool animated) {
    center_ = center;
    setNeedsDisplay();
    placeAnnotationViews();
    moved(false, animated);
}

void MapView::setZoomLevel(double level, bool animated) {
    zoomLevel_ = clampZoom(level);
    setNeedsDisplay();
    placeAnnotationViews();
    moved(false, animated);
}

CoordinateRegion MapView::region() const {
    const Coordinate topLeft = convertPoint({0, 0});
    const Coordinate bottomRight = convertPoint({bounds().width(), bounds().height()});
    // North is at the top, so subtracting bottom from top latitude gives a positive span. Mercator
    // stretches towards the poles, so center_ need not be the exact mean of the two latitudes.
    return {center_, topLeft.latitude - bottomRight.latitude, bottomRight.longitude - topLeft.longitude};
}

CoordinateRegion MapView::regionThatFits(const CoordinateRegion& wanted) const {
    const double width = std::max(bounds().width(), 1.0);
    const double height = std::max(bounds().height(), 1.0);
    // The largest world that still shows both spans.
    const auto unitY = [](double latitude) {
        // The projection's y as a fraction of the world, independent of zoom, so the span can be
        // measured before a level is chosen.
        const double rad = std::clamp(latitude, -85.05112878, 85.05112878) * std::numbers::pi / 180.0;
        return (1.0 - std::asinh(std::tan(rad)) / std::numbers::pi) / 2.0;
    };
    const double lngSpan = std::max(wanted.longitudeDelta, 1e-9);
    const double ySpan = std::max(std::abs(unitY(wanted.center.latitude - wanted.latitudeDelta / 2) -
                                           unitY(wanted.center.latitude + wanted.latitudeDelta / 2)),
                                  1e-12);
    // A width of 360 points and a span of 90 degrees allow a world of 1440 points; if the height
    // allows less, the smaller world wins so that both spans fit. The tiny minimum spans above
    // keep the divisions away from zero.
    const double size = std::min(width * 360.0 / lngSpan, height / ySpan);
    // A throwaway view with the same bounds lets region() do the conversion. Its fields are set
    // directly because the setters would schedule a move.
    MapView probe(bounds());
    probe.center_ = wanted.center;
    probe.zoomLevel_ = clampZoom(std::log2(size / kTileSize));
    return probe.region();
}

void MapView::setRegion(const CoordinateRegion& wanted, bool animated) {
    const CoordinateRegion fitted = regionThatFits(wanted);
    // The fitted region fills the view's width, so its longitude span alone gives back the world
    // size: 360 points across 90 degrees means 1440, and log2(1440 / 256) is about level 2.49.
    const double size = 360.0 * std::max(bounds().width(), 1.0) / std::max(fitted.longitudeDelta, 1e-9);
    center_ = wanted.center;
    zoomLevel_ = clampZoom(std::log2(size / kTileSize));
    setNeedsDisplay();
    placeAnnotationViews();
    moved(false, animated);
}

CoordinateRegion MapView::regionMakeWithDistance(const Coordinate& center, double latitudeMeters,
                                                 double longitudeMeters) {
    constexpr double kMetersPerDegree = 111320.0;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees, 1113.2 metres
    // are 0.01 degrees of latitude but 0.02 of longitude. The minimum avoids dividing by zero at
    // the poles.
    const double cosLat = std::max(std::cos(center.latitude * std::numbers::pi / 180.0), 1e-6);
    return {center, latitudeMeters / kMetersPerDegree, longitudeMeters / (kMetersPerDegree * cosLat)};
}

void MapView::setShowsUserLocation(bool shows) {
    showsUserLocation_ = shows;
    setNeedsDisplay();
    // Hiding keeps the last position, so showing it again can draw the old dot until the new fix
    // arrives.
    if (!shows) return;
    LocationService::shared().requestLocation(
        false, [alive = std::weak_ptr<int>(alive_), this](const std::optional<Coordinate>& location,
                                                          const auto&, const auto&) {
            // alive has to be tested first, since the other tests read members of a view that may
            // be gone. An answer that comes after the location was hidden is dropped.
            if (!alive.lock() || !location || !showsUserLocation_) return;
            userLocation_ = location;
            setNeedsDisplay();
            if (delegate_) delegate_->mapViewDidUpdateUserLocation(*this, *location, true);
        });
}

ui::Point MapView::logoCenter() const {
    // The default is worked out on each call, so it follows the view's height until a centre has
    // been set.
    return logoCenter_.value_or(ui::Point{30.0, bounds().height() - 20.0});
}

void MapView::addAnnotation(const MapAnnotation& annotation) {
    // The annotation is stored before the delegate is asked, so the index it receives is already
    // valid.
    annotations_.push_back(annotation);
    auto view = delegate_ ? delegate_->mapViewViewForAnnotation(*this, annotations_.size() - 1) : nullptr;
    if (view) addSubview(view);
    // A null view is stored too: it keeps the indices of both vectors in step and tells drawRect()
    // to paint a pin.
    annotationViews_.push_back(std::move(view));
    placeAnnotationViews();
    setNeedsDisplay();
}

void MapView::removeAllAnnotations() {
    for (const auto& view : annotationViews_) {
        // A view that has since been given another parent is left where it is.
        if (view && view->superview() == this) view->removeFromSuperview();
    }
    annotationViews_.clear();
    annotations_.clear();
    selected_.reset();
    setNeedsDisplay();
}

std::shared_ptr<ui::View> MapView::annotationViewAt(std::size_t index) const {
    return index < annotationViews_.size() ? annotationViews_[index] : nullptr;
}

void MapView::placeAnnotationViews() {
    for (std::size_t i = 0; i < annotationViews_.size(); ++i) {
        if (annotationViews_[i])
            annotationViews_[i]->setCenter(convertCoordinate(annotations_[i].coordinate));
    }
}

void MapView::layoutSubviews() {
    ui::View::layoutSubviews();
    // convertCoordinate() depends on half the bounds, so a change of size shifts every annotation
    // view.
    placeAnnotationViews();
}

void MapView::addOverlay(const MapPolyline& overlay) {
    overlays_.push_back(overlay);
    setNeedsDisplay();
}

void MapView::removeOverlays() {
    overlays_.clear();
    setNeedsDisplay();
}

void MapView::selectAnnotation(std::size_t index) {
    // An index out of range keeps the current selection. Choosing the selected annotation again
    // still reaches the delegate.
    if (index >= annotations_.size()) return;
    selected_ = index;
    setNeedsDisplay();
    if (delegate_) delegate_->mapViewDidSelectAnnotation(*this, index);
}

void MapView::moved(bool byUser, bool animated) {
    // A newer move replaces one still waiting, so several setters in a row lead to one delegate
    // call carrying the last byUser value.
    if (pendingMove_ != 0) core::RunLoop::main().cancel(pendingMove_);
    pendingMove_ = core::RunLoop::main().schedule(animated ? kAnimationDuration : 0.0,
                                                  [this, byUser, alive = std::weak_ptr<int>(alive_)] {
                                                      if (!alive.lock()) return;
                                                      // Cleared before the delegate runs: a delegate that
                                                      // moves the map schedules a new task, and clearing
                                                      // afterwards would lose its id.
                                                      pendingMove_ = 0;
                                                      if (delegate_)
                                                          delegate_->mapViewDidMoveByUser(*this, byUser);
                                                  });
}

void MapView::onPan(ui::GestureRecognizer& recognizer) {
    auto& pan = static_cast<ui::PanGestureRecognizer&>(recognizer);
    switch (pan.state()) {
        case ui::GestureState::Began:
            // The start is kept in world points because the later translations are subtracted in
            // that space.
            panStartCenter_ = project(center_);
            break;
        case ui::GestureState::Changed:
        case ui::GestureState::Ended: {
            const ui::Point moved = pan.translationInView(this);
            // The translation counts from the start of the pan, so it is taken from the stored
            // start and not from the current centre. Dragging 10 points right moves the centre 10
            // points west, and the map follows the finger.
            center_ = unproject({panStartCenter_.x - moved.x, panStartCenter_.y - moved.y});
            setNeedsDisplay();
            placeAnnotationViews();
            // The delegate hears of a pan once, at its end. The local variable moved hides the
            // method of that name, hence this->.
            if (pan.state() == ui::GestureState::Ended) this->moved(true, false);
            break;
        }
        default:
            break;
    }
}

// Later drawing covers earlier: ground, streets, places, overlays, the user's dot, pins, and last
// the compass, scale and logo.
void MapView::drawRect(ui::GraphicsContext& context, const ui::Rect&) {
    const ui::Rect area = bounds();
    context.fillRect(area, ui::Color::rgb255(245, 243, 237));

    // Streets: the place data's, else a grid fixed to the world, so it moves with the map.
    for (const auto& street : PlaceData::shared().streets()) {
        for (std::size_t i = 1; i < street.points.size(); ++i) {
            const ui::Point from = convertCoordinate(street.points[i - 1]);
            const ui::Point to = convertCoordinate(street.points[i]);
            // The white line on top is 2 points narrower, which leaves a grey edge of 1 point on
            // each side.
            context.drawLine(from, to, ui::Color::rgb255(225, 222, 212), 10.0);
            context.drawLine(from, to, ui::Color::white(), 8.0);
        }
    }
    const ui::Point origin = project(center_);
    const double left = origin.x - area.width() / 2.0;
    const double top = origin.y - area.height() / 2.0;
    // The distance from the left edge to the first multiple of 128 in the world: with left at 300
    // the next multiple is 384, so the line is drawn at x = 84.
    const double firstX = std::ceil(left / kStreetSpacing) * kStreetSpacing - left;
    const double firstY = std::ceil(top / kStreetSpacing) * kStreetSpacing - top;
    const bool grid = PlaceData::shared().streets().empty();
    for (double x = firstX; grid && x < area.width(); x += kStreetSpacing) {
        context.drawLine({x, 0}, {x, area.height()}, ui::Color::rgb255(225, 222, 212), 8.0);
        context.drawLine({x, 0}, {x, area.height()}, ui::Color::white(), 6.0);
    }
    for (double y = firstY; grid && y < area.height(); y += kStreetSpacing) {
        context.drawLine({0, y}, {area.width(), y}, ui::Color::rgb255(225, 222, 212), 8.0);
        context.drawLine({0, y}, {area.width(), y}, ui::Color::white(), 6.0);
    }

    // Points of interest, named when the map is close enough.
    const ui::Font nameFont = ui::Font::system(10);
    for (const auto& place : PlaceData::shared().places()) {
        const ui::Point at = convertCoordinate(place.location);
        // The margin is wider than the dot because a name runs to the right of it: a place just
        // left of the view can still show the end of its name.
        if (at.x < -60 || at.y < -20 || at.x > area.width() + 60 || at.y > area.height() + 20) continue;
        context.fillEllipse(ui::Rect(at.x - 3, at.y - 3, 6, 6), ui::Color::rgb255(240, 140, 60));
        if (zoomLevel_ >= 15.0) {
            context.drawText(place.name, {at.x + 5, at.y - 7}, nameFont, ui::Color::rgb255(110, 110, 110));
        }
    }

    for (const auto& overlay : overlays_) {
        // The delegate is asked on each redraw, so a changed style shows after the next one;
        // without a delegate or an answer the default renderer is used.
        const auto renderer =
            (delegate_ ? delegate_->mapViewRendererForOverlay(*this, overlay) : std::nullopt)
                .value_or(PolylineRenderer{});
        for (std::size_t i = 1; i < overlay.points.size(); ++i) {
            context.drawLine(convertCoordinate(overlay.points[i - 1]), convertCoordinate(overlay.points[i]),
                             renderer.strokeColor, renderer.lineWidth);
        }
    }

    if (showsUserLocation_ && userLocation_) {
        const ui::Point at = convertCoordinate(*userLocation_);
        if (showsAccuracyRing_) {
            context.fillEllipse(ui::Rect(at.x - 30, at.y - 30, 60, 60),
                                ui::Color(0.0846, 0.7068, 0.9558, 0.12));
        }
        context.fillEllipse(ui::Rect(at.x - 12, at.y - 12, 24, 24), userFill_);
        context.fillEllipse(ui::Rect(at.x - 6, at.y - 6, 12, 12), ui::Color::white());
        context.fillEllipse(ui::Rect(at.x - 4.5, at.y - 4.5, 9, 9), ui::Color::rgb255(22, 180, 244));
    }

    for (std::size_t i = 0; i < annotations_.size(); ++i) {
        if (annotationViewAt(i)) continue;  // the delegate's view stands for it
        const ui::Point at = convertCoordinate(annotations_[i].coordinate);
        // With nothing selected the optional is empty and equals no index.
        const bool selected = selected_ == i;
        // The stem ends on the coordinate and its top reaches 2 points into the head, which spans
        // 26 to 12 points above it.
        context.drawLine({at.x, at.y - 14}, at, ui::Color::darkGray(), 2.0);
        context.fillEllipse(ui::Rect(at.x - 7, at.y - 26, 14, 14), ui::Color::rgb255(230, 60, 50));
        if (selected && !annotations_[i].title.empty()) {
            const ui::Font titleFont = ui::Font::system(12);
            const ui::Rect bubble(at.x - 70, at.y - 58, 140, 28);
            context.fillRect(bubble, ui::Color::white());
            context.strokeRect(bubble, ui::Color::lightGray());
            context.drawText(annotations_[i].title, {bubble.x() + 8, bubble.y() + 7}, titleFont,
                             ui::Color::rgb255(73, 77, 80));
        }
    }

    if (showsCompass_) {
        const ui::Rect compass(area.width() - 38, 10, 28, 28);
        context.fillEllipse(compass, ui::Color::white(1.0, 0.9));
        context.drawText("N", {compass.x() + 10, compass.y() + 6}, ui::Font::boldSystem(12),
                         ui::Color::rgb255(230, 60, 50));
    }
    if (showsScale_) {
        // At level 0 a point covers about 156543 metres on the equator, less by the cosine of the
        // latitude, and half as much with each level. On the equator at level 16 that is about
        // 2.39 metres, so the 60-point bar reads "143米".
        const double metersPerPoint = 156543.03392 * std::cos(center_.latitude * std::numbers::pi / 180.0) /
                                      std::pow(2.0, zoomLevel_) * (kTileSize / 256.0);
        const double meters = metersPerPoint * 60.0;
        context.drawLine({10, area.height() - 40}, {70, area.height() - 40}, ui::Color::darkGray(), 2.0);
        context.drawText(std::to_string(static_cast<int>(meters)) + "米", {10, area.height() - 56},
                         ui::Font::system(10), ui::Color::darkGray());
    }
    const ui::Point logo = logoCenter();
    context.drawText("地图", {logo.x - 12, logo.y - 7}, ui::Font::boldSystem(12),
                     ui::Color::rgb255(100, 100, 100, 0.8));
}

}  // namespace services
