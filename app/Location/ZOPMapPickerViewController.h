#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Location/ZOPMapSearchTextField.h"
#include "app/Location/ZOPMapTabView.h"
#include "app/Location/ZOPMapViewModel.h"
#include "app/Model/ZOPCity.h"
#include "app/Shared/ZOPMapPickerScreen.h"
#include "platform/services/MapView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/TextFieldDelegate.h"
#include "platform/ui/views/ImageView.h"

// The map point picker: a map with a fixed pin over the places around the pin (all, communities, office
// buildings), a search field that opens the keyword search and a city switch. A tapped place that the server
// serves goes to the pick block; the picker never closes itself. Set every property before it is pushed.
class ZOPMapPickerViewController : public ZOPBaseViewController,
                                   public ZOPMapPickerScreen,
                                   public ZOPMapViewModelDelegate,
                                   public ZOPMapTabViewDelegate,
                                   public services::MapViewDelegate,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::TextFieldDelegate {
  public:
    static constexpr double kZoomLevel = 16.1;
    // Device moves shorter than this neither geocode nor move the map.
    static constexpr double kFollowDistance = 30.0;
    // A refusal of the shop's delivery area (other refusals: ZOPPlacePicking).
    static constexpr const char* kOutsideShopTip = "超出商家服务范围";

    ZOPMapPickerViewController();

    // Makes a picker from the screen registry's properties ("city", "partnerId", "hideCity").
    static std::shared_ptr<ZOPMapPickerViewController> withProperties(const nlohmann::json& properties);

    const std::optional<ZOPCity>& city() const { return city_; }
    void setCity(const std::optional<ZOPCity>& city);
    std::int64_t partnerId() const { return partnerId_; }
    void setPartnerId(std::int64_t partnerId);
    bool hideCity() const { return hideCity_; }
    void setHideCity(bool hide) { hideCity_ = hide; }
    void setPickBlock(PickBlock block) override { pickBlock_ = std::move(block); }

    ZOPMapViewModel& viewModel() { return *viewModel_; }
    services::MapView& mapView() { return *mapView_; }
    ui::TableView& tableView() { return *tableView_; }
    ZOPMapTabView& tabView() { return *tabView_; }
    ZOPMapSearchTextField& searchBar() { return *searchBar_; }
    // The city switch; none with hideCity.
    const std::shared_ptr<ui::Button>& cityPicker() const { return cityPicker_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void choseCity();
    void pressUserLocationBtn();
    void tapSerchBar();

    void shouldReloadTableView() override;
    void shouldRefreshCity() override;
    void shouldMoveToCity() override;
    void ZOPMapTabDidSelectAtIndex(std::int64_t index) override;
    void mapViewDidMoveByUser(services::MapView& map, bool wasUserAction) override;
    void mapViewDidUpdateUserLocation(services::MapView& map, const services::Coordinate& location,
                                      bool updatingLocation) override;
    bool textFieldShouldBeginEditing(ui::TextField&) override;

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override { return 60.0; }
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    void buildNavigationBar();
    void pick(const services::Place& place);

    std::optional<ZOPCity> city_;
    std::int64_t partnerId_ = 0;
    bool hideCity_ = false;
    PickBlock pickBlock_;
    std::shared_ptr<ZOPMapViewModel> viewModel_;
    std::shared_ptr<services::MapView> mapView_;
    std::shared_ptr<ui::Button> cityPicker_;
    std::shared_ptr<ui::Button> userLocationBtn_;
    std::shared_ptr<ui::ImageView> pickLocationView_;
    std::shared_ptr<ZOPMapTabView> tabView_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ZOPMapSearchTextField> searchBar_;
};
