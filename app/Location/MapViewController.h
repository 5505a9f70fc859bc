#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Location/RegionAnnotation.h"
#include "app/Location/RegionAnnotationView.h"
#include "app/Location/doAcSheetDelegate.h"
#include "platform/services/Directions.h"
#include "platform/services/Geocoder.h"
#include "platform/services/MapView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/feedback/ActionSheet.h"

// Where a shop is: one destination pin with a callout (name and address, or what a reverse lookup finds) and
// a navigate button that hands the destination to the system Maps app or an installed map app, or draws a
// walking route here. The resident's own position shows too, with a button that centres the map on it.
class MapViewController : public ZOPBaseViewController,
                          public services::MapViewDelegate,
                          public ui::ActionSheetDelegate,
                          public doAcSheetDelegate {
  public:
    static constexpr const char* kClassName = "MapViewController";
    static constexpr const char* kTitle = "查看地理位置";
    static constexpr const char* kNotFound = "没有找到有效地址";
    static constexpr const char* kLocationOffTitle = "当前定位服务不可用";
    static constexpr const char* kLocationOffMessage = "请到“设置->隐私->定位服务”中开启定位";

    // The destination ("region", "address", "from_map_type", "google_lat"/"google_lng" or
    // "baidu_lat"/"baidu_lng"); set before the screen is pushed.
    const nlohmann::json& navDic() const { return navDic_; }
    void setNavDic(nlohmann::json navDic) { navDic_ = std::move(navDic); }
    std::int32_t mapType() const { return mapType_; }
    void setMapType(std::int32_t type) { mapType_ = type; }

    const services::Coordinate& naviCoordsGd() const { return naviCoordsGd_; }
    const services::Coordinate& naviCoordsBd() const { return naviCoordsBd_; }
    // The resident's position as the map last reported it; none before the first report.
    const std::optional<services::Coordinate>& nowCoords() const { return nowCoords_; }
    std::int32_t loadStatus() const { return loadStatus_; }
    const std::string& addressStr() const { return addressStr_; }
    services::MapView& regionMapView() { return *regionMapView_; }
    const std::shared_ptr<RegionAnnotation>& regionAnnotation() const { return regionAnnotation_; }
    const std::shared_ptr<RegionAnnotationView>& annotationView() const { return annotationView_; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    void getChangedLoc();
    void doAcSheet();
    void drawRout();
    void goUserLoc();
    void naviClick() override { doAcSheet(); }

    void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, std::int64_t index) override;
    std::shared_ptr<ui::View> mapViewViewForAnnotation(services::MapView&, std::size_t index) override;
    void mapViewDidUpdateUserLocation(services::MapView&, const services::Coordinate& location,
                                      bool updatingLocation) override;
    std::optional<services::PolylineRenderer> mapViewRendererForOverlay(
        services::MapView&, const services::MapPolyline&) override;

  private:
    void showAnnotation(const services::Coordinate& coord);
    void addAnnotationView(const services::Coordinate& coord, const std::string& title,
                           const std::string& subtitle);
    void watchLocationPermission();

    nlohmann::json navDic_ = nlohmann::json::object();
    std::int32_t mapType_ = 0;
    services::Coordinate naviCoordsGd_;
    services::Coordinate naviCoordsBd_;
    std::optional<services::Coordinate> nowCoords_;
    std::int32_t loadStatus_ = RegionAnnotation::kStateFound;
    std::string addressStr_;
    std::shared_ptr<services::MapView> regionMapView_;
    std::shared_ptr<ui::Button> locationButton_;
    std::shared_ptr<RegionAnnotation> regionAnnotation_;
    std::shared_ptr<RegionAnnotationView> annotationView_;
    std::unique_ptr<services::Geocoder> geocoder_;
    std::unique_ptr<services::Directions> directions_;
};
