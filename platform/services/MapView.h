#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/core/WatchedPointer.h"
#include "platform/services/Coordinate.h"
#include "platform/services/MapOverlay.h"
#include "platform/services/MapViewDelegate.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/views/View.h"

namespace services {

// A pin on the map.
struct MapAnnotation {
    Coordinate coordinate;
    std::string title;
    std::string subtitle;
};

// A region: centre and spans in degrees.
struct CoordinateRegion {
    Coordinate center;
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

// The map service's 2D map: a Web-Mercator view of the place data (streets as a grid, points of interest,
// pins, the device's position) that the user drags with one finger. Programmatic and user moves end with
// mapViewDidMoveByUser on the main loop (animated moves after kAnimationDuration on the loop's clock).
class MapView : public ui::View {
  public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kMinZoomLevel = 3.0;
    static constexpr double kMaxZoomLevel = 19.0;

    // The service's API key, given once at launch (the stand-in keeps it for tests to see).
    static void setApiKey(const std::string& key) { apiKeyStore() = key; }
    static const std::string& apiKey() { return apiKeyStore(); }

    explicit MapView(const ui::Rect& frame = {});
    ~MapView() override;

    MapViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }

    Coordinate centerCoordinate() const { return center_; }
    void setCenterCoordinate(const Coordinate& center, bool animated = false);
    double zoomLevel() const { return zoomLevel_; }
    void setZoomLevel(double level, bool animated = false);

    CoordinateRegion region() const;
    void setRegion(const CoordinateRegion& region, bool animated = false);
    // The region the view can show that covers `region` (the view's aspect ratio, whole zoom steps aside).
    CoordinateRegion regionThatFits(const CoordinateRegion& region) const;
    // A region `latitudeMeters` high and `longitudeMeters` wide around `center`.
    static CoordinateRegion regionMakeWithDistance(const Coordinate& center, double latitudeMeters,
                                                   double longitudeMeters);

    // Between map coordinates and points of this view.
    ui::Point convertCoordinate(const Coordinate& coordinate) const;
    Coordinate convertPoint(const ui::Point& point) const;

    // Showing the device's position asks the location service for a fix and reports it to the delegate.
    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    const std::optional<Coordinate>& userLocation() const { return userLocation_; }
    void setUserLocationFillColor(const ui::Color& color) {
        userFill_ = color;
        setNeedsDisplay();
    }
    bool showsAccuracyRing() const { return showsAccuracyRing_; }
    void setShowsAccuracyRing(bool shows) {
        showsAccuracyRing_ = shows;
        setNeedsDisplay();
    }

    bool showsCompass() const { return showsCompass_; }
    void setShowsCompass(bool shows) {
        showsCompass_ = shows;
        setNeedsDisplay();
    }
    bool showsScale() const { return showsScale_; }
    void setShowsScale(bool shows) {
        showsScale_ = shows;
        setNeedsDisplay();
    }
    // Where the map's logo is centred, in this view's points.
    ui::Point logoCenter() const;
    void setLogoCenter(const ui::Point& center) {
        logoCenter_ = center;
        setNeedsDisplay();
    }

    // A pin; the delegate may give a view that stands for it.
    void addAnnotation(const MapAnnotation& annotation);
    void removeAllAnnotations();
    // The delegate's view for the pin at `index`; none when the map draws its own pin.
    std::shared_ptr<ui::View> annotationViewAt(std::size_t index) const;

    // Lines over the map, drawn as the delegate's renderer says.
    void addOverlay(const MapPolyline& overlay);
    void removeOverlays();
    const std::vector<MapPolyline>& overlays() const { return overlays_; }
    const std::vector<MapAnnotation>& annotations() const { return annotations_; }
    // Selects the pin at `index` (as a tap on it does) and tells the delegate.
    void selectAnnotation(std::size_t index);
    std::optional<std::size_t> selectedAnnotation() const { return selected_; }

    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;
    void layoutSubviews() override;

  private:
    static std::string& apiKeyStore() {
        static std::string key;
        return key;
    }
    // Points of the whole world at the current zoom level.
    double worldSize() const;
    ui::Point project(const Coordinate& coordinate) const;  // world points
    Coordinate unproject(const ui::Point& world) const;
    void moved(bool byUser, bool animated);
    void onPan(ui::GestureRecognizer& recognizer);
    // Keeps the pins' views on their points.
    void placeAnnotationViews();

    core::WatchedPointer<MapViewDelegate> delegate_;
    Coordinate center_{30.272218, 120.16464};
    double zoomLevel_ = 16.0;
    bool showsUserLocation_ = false;
    std::optional<Coordinate> userLocation_;
    ui::Color userFill_{0.0846, 0.7068, 0.9558, 0.3};
    bool showsAccuracyRing_ = true;
    bool showsCompass_ = true;
    bool showsScale_ = true;
    std::optional<ui::Point> logoCenter_;
    std::vector<MapAnnotation> annotations_;
    std::vector<std::shared_ptr<ui::View>> annotationViews_;
    std::vector<MapPolyline> overlays_;
    std::optional<std::size_t> selected_;
    ui::Point panStartCenter_;
    core::RunLoop::TaskId pendingMove_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
