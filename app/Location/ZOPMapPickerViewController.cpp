/*
 * Shows a map under a fixed pin and lists the places that the view model holds for the pinned
 * point. A map move stores the coordinate under the pin in the model and puts up the loading HUD;
 * the model answers through shouldReloadTableView, which takes the HUD down and redraws the list.
 * Device location updates go into the model too and can recentre the map until the user has moved
 * it or chosen a city. Rows and the keyword search both end in pickBlock_. viewDidLoad reads
 * hideCity_ and the model's picked location, hence the need to set properties earlier.
 */
#include "app/Location/ZOPMapPickerViewController.h"

#include <algorithm>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Location/ZOPCityViewController.h"
#include "app/Location/ZOPMapItemCell.h"
#include "app/Location/ZOPMapSearchManager.h"
#include "app/Location/ZOPMapSearchViewController.h"
#include "app/Location/ZOPPlacePicking.h"
#include "app/Manager/DCLocationManager.h"
#include "platform/core/Guard.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kYellow = theme::yellow();
const ui::Color kUserFill(0.0846, 0.7068, 0.9558, 0.3);
constexpr double kTabHeight = 40.0;
constexpr double kCityButtonWidth = 52.0;
// The city button's insets: the title's, and the least of the arrow's; the gap between the name and the
// arrow.
constexpr double kCityTitleInset = -23.0;
constexpr double kCityArrowInset = 39.0;
constexpr double kArrowGap = 2.0;
constexpr double kSearchFieldHeight = 32.0;

}  // namespace

ZOPMapPickerViewController::ZOPMapPickerViewController() : viewModel_(std::make_shared<ZOPMapViewModel>()) {
    viewModel_->setDelegate(this);
}

std::shared_ptr<ZOPMapPickerViewController> ZOPMapPickerViewController::withProperties(
    const nlohmann::json& properties) {
    auto picker = std::make_shared<ZOPMapPickerViewController>();
    // Unusable input is not an error: anything but an object gives a picker with defaults, and an
    // entry of the wrong type is skipped on its own.
    if (!properties.is_object()) return picker;
    if (auto city = properties.find("city"); city != properties.end()) {
        // The city may come archived or as plain JSON; the archived form is tried first, and if
        // neither can be read the picker has no city.
        auto known = ZOPCity::unarchive(*city);
        if (!known) known = ZOPCity::fromJSON(*city);
        if (known) picker->setCity(*known);
    }
    // Only a JSON integer counts. A partner sent as the string "12" leaves the id at 0.
    if (auto partner = properties.find("partnerId");
        partner != properties.end() && partner->is_number_integer())
        picker->setPartnerId(partner->get<std::int64_t>());
    if (auto hide = properties.find("hideCity"); hide != properties.end() && hide->is_boolean())
        picker->setHideCity(hide->get<bool>());
    return picker;
}

// Keeps the city here and in the view model. A city picked later in choseCity goes to the model
// only, so code that needs the current one reads viewModel_->city(), not city_.
void ZOPMapPickerViewController::setCity(const std::optional<ZOPCity>& city) {
    city_ = city;
    viewModel_->setCity(city);
}

void ZOPMapPickerViewController::setPartnerId(std::int64_t partnerId) {
    partnerId_ = partnerId;
    viewModel_->setPartnerId(partnerId);
}

void ZOPMapPickerViewController::buildNavigationBar() {
    rq_addNavBarBackButton(*this);
    const double width = ui::Screen::bounds().width();
    searchBar_ = std::make_shared<ZOPMapSearchTextField>(ui::Rect(0, 0, width, kSearchFieldHeight));
    searchBar_->setDelegate(this);
    navigationItem().setTitleView(searchBar_);
    // With hideCity an empty view takes the button's place and cityPicker_ stays null, which
    // shouldRefreshCity has to check for.
    if (hideCity_) {
        navigationItem().setRightBarButtonItem(
            ui::BarButtonItem::withCustomView(std::make_shared<ui::View>(ui::Rect(0, 0, 1, 20))));
        return;
    }
    cityPicker_ = std::make_shared<ui::Button>(ui::Rect(0, 0, kCityButtonWidth, 20));
    cityPicker_->titleLabel().setFont(theme::font(16));
    cityPicker_->setTitleColor(kYellow);
    cityPicker_->setImage(ui::Image::named("locate_arrow_down"));
    cityPicker_->setTitleEdgeInsets(ui::EdgeInsets(0, kCityTitleInset, 0, 0));
    cityPicker_->setImageEdgeInsets(ui::EdgeInsets(0, kCityArrowInset, 0, 0));
    // The action gets a weak pointer, so the button does not keep alive the controller that owns
    // it. weak_from_this() needs the controller to be held by a shared_ptr already, as it is in
    // withProperties.
    cityPicker_->addAction(ui::TouchUpInside,
                           core::guard(weak_from_this(), [this](auto&&...) { choseCity(); }));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(cityPicker_));
}

void ZOPMapPickerViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    buildNavigationBar();
    const double width = view()->bounds().width();
    // The map takes two thirds of the width and the rest is stacked below it: at a width of 375
    // the map is 250 high, the tabs run from 250 to 290 and the table starts at 290.
    const double mapHeight = width * 2.0 / 3.0;

    mapView_ = std::make_shared<services::MapView>(ui::Rect(0, 0, width, mapHeight));
    mapView_->setDelegate(this);
    mapView_->setLogoCenter(ui::Point(width - 30, mapHeight - 20));
    mapView_->setShowsCompass(false);
    mapView_->setShowsScale(false);
    mapView_->setZoomLevel(kZoomLevel);
    mapView_->setCenterCoordinate(viewModel_->pickedLoction(), false);
    view()->addSubview(mapView_);

    userLocationBtn_ = std::make_shared<ui::Button>(ui::Rect(15, mapHeight - 45, 30, 30));
    userLocationBtn_->setImage(ui::Image::named("map_location"));
    ui::setAccessibilityLabel(*userLocationBtn_, texts::locateAgain);
    userLocationBtn_->addAction(ui::TouchUpInside,
                                core::guard(weak_from_this(), [this](auto&&...) { pressUserLocationBtn(); }));
    view()->addSubview(userLocationBtn_);

    pickLocationView_ = std::make_shared<ui::ImageView>(ui::Image::named("map_point"));
    // The middle of the 72-point image lies on the middle of the map, the very point that
    // mapViewDidMoveByUser converts to a coordinate. Moving one without the other would make the
    // pin point at a different place from the one searched. It is added after the map so that it
    // is drawn above it.
    pickLocationView_->setFrame(ui::Rect(width / 2 - 36, mapHeight / 2 - 36, 72, 72));
    view()->addSubview(pickLocationView_);

    // The order of the titles matters: ZOPMapTabDidSelectAtIndex passes the tab's index on
    // unchanged as the search type, and the place kinds are 0 for all, 1 for communities and 2 for
    // buildings.
    tabView_ = std::make_shared<ZOPMapTabView>(ui::Rect(0, mapHeight, width, kTabHeight),
                                               std::vector<std::string>{"全部", "小区", "写字楼"});
    tabView_->setDelegate(this);
    view()->addSubview(tabView_);

    const double tableTop = mapHeight + kTabHeight;
    tableView_ = std::make_shared<ui::TableView>(
        ui::Rect(0, tableTop, width, view()->bounds().height() - tableTop), ui::TableView::Style::Plain);
    tableView_->setAutoresizingMask(ui::View::FlexibleHeight);
    tableView_->registerCell(RQIdentifier<ZOPMapItemCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPMapItemCell>(identifier);
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
}

void ZOPMapPickerViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    // A city set before the view was loaded found no button to show it, so the title is brought up
    // to date here.
    shouldRefreshCity();
}

void ZOPMapPickerViewController::viewDidAppear(bool animated) {
    ZOPBaseViewController::viewDidAppear(animated);
    mapView_->setUserLocationFillColor(kUserFill);
    mapView_->setShowsAccuracyRing(false);
    // This runs again on each return from a pushed screen, so the location display is switched on
    // only if it is off.
    if (!mapView_->showsUserLocation()) mapView_->setShowsUserLocation(true);
}

void ZOPMapPickerViewController::mapViewDidMoveByUser(services::MapView& map, bool wasUserAction) {
    // Once set, the flag is not cleared in this class; from then on a location answer no longer
    // recentres the map.
    if (wasUserAction && !viewModel_->userMovedMap()) viewModel_->setUserMovedMap(true);
    // Done whoever moved the map, so a move reported after a recentring by code also updates the
    // picked point.
    viewModel_->setPickedLoction(map.convertPoint(map.bounds().center()));
    hudPostLoading(*view(), "");
}

void ZOPMapPickerViewController::mapViewDidUpdateUserLocation(services::MapView&,
                                                              const services::Coordinate& location,
                                                              bool updatingLocation) {
    if (!updatingLocation) return;
    // Copied before setUserLocation overwrites it; otherwise the distance below would be measured
    // from the new location to itself.
    const services::Coordinate previous = viewModel_->userLocation();
    viewModel_->setUserLocation(location);
    // A move of 29 m is stored but goes no further; one of 30 m asks for the address.
    if (services::distanceInMeters(previous, location) < kFollowDistance) return;
    ZOPMapSearchManager::sharedManager().getGeocodeWithLocation(
        location, core::guard(weak_from_this(), [this](const services::ReGeocode& geocode) {
            // Stored first, because shouldMoveToCity compares this geocode with the city. The flag
            // is read when the answer arrives, so a drag made during the wait still keeps the map
            // where the user put it.
            viewModel_->setUserGeocode(geocode);
            if (!viewModel_->userMovedMap()) shouldMoveToCity();
        }));
}

void ZOPMapPickerViewController::shouldReloadTableView() {
    // The model can be given a city before the view exists, and tableView_ is null until
    // viewDidLoad has run.
    if (!isViewLoaded()) return;
    hudCleanUp(*view());
    tableView_->reloadData();
    tableView_->setContentOffset(ui::Point(0, 0));
}

void ZOPMapPickerViewController::shouldRefreshCity() {
    if (!cityPicker_) return;
    const auto& city = viewModel_->city();
    cityPicker_->setTitle(city ? city->name : std::string());
    // The title moves left over the arrow and the arrow right past the title (a centred button moves each by
    // half its inset): the arrow follows the name with a small gap, however long the name.
    const double titleEnd = cityPicker_->titleLabel().sizeThatFits(ui::Size()).width +
                            cityPicker_->currentImage().size().width + kCityTitleInset / 2;
    // With a 10-point arrow, a name 32 wide ends at 32 + 10 - 11.5 = 30.5 and gives an inset of 2
    // * (30.5 + 2) = 65. A name 16 wide would give 33, so the minimum of 39 applies.
    cityPicker_->setImageEdgeInsets(
        ui::EdgeInsets(0, std::max(kCityArrowInset, 2 * (titleEnd + kArrowGap)), 0, 0));
}

void ZOPMapPickerViewController::shouldMoveToCity() {
    const auto& city = viewModel_->city();
    if (!city) return;
    // mapView_ is created in viewDidLoad, so the view has to be loaded before either branch moves
    // the map.
    loadViewIfNeeded();
    const auto& located = DCLocationManager::sharedLocationManager().regeocode();
    const auto& user = viewModel_->userGeocode();
    // Either source is enough to place the user in the city: the application-wide location or the
    // one geocoded from this map's updates. The map then goes to the user, otherwise to the city's
    // own coordinate.
    if ((located && located->citycode == city->code) || (user && user->citycode == city->code)) {
        pressUserLocationBtn();
    } else {
        mapView_->setCenterCoordinate(services::Coordinate{city->latitude, city->longitude}, false);
    }
}

void ZOPMapPickerViewController::pressUserLocationBtn() {
    mapView_->setCenterCoordinate(viewModel_->userLocation(), true);
}

void ZOPMapPickerViewController::ZOPMapTabDidSelectAtIndex(std::int64_t index) {
    // Posted before the model is told, so that a reload called from inside setSearchType takes the
    // HUD down again instead of leaving it up.
    hudPostLoading(*view(), "");
    viewModel_->setSearchType(index);
    tableView_->reloadData();
}

void ZOPMapPickerViewController::choseCity() {
    ZOPCityViewController::showCitiesWithPresentViewController(
        *this, true, core::guard(weak_from_this(), [this](const ZOPCity& city) {
            // Choosing a city counts as moving the map: without this, the next location answer
            // could pull the map away from the chosen city. It is set before setCity so that it
            // already holds when the model reacts.
            viewModel_->setUserMovedMap(true);
            hudPostLoading(*view(), "");
            viewModel_->setCity(city);
        }));
}

bool ZOPMapPickerViewController::textFieldShouldBeginEditing(ui::TextField&) {
    tapSerchBar();
    // Refusing the edit keeps the keyboard away; the field serves as a button that opens the
    // search screen.
    return false;
}

void ZOPMapPickerViewController::tapSerchBar() {
    auto search = std::make_shared<ZOPMapSearchViewController>();
    search->setPartnerId(viewModel_->partnerId());
    // Taken from the model, so that the search covers a city chosen on this screen.
    search->setCity(viewModel_->city());
    search->setHideCity(hideCity_);
    search->setPickBlock(core::guard(weak_from_this(), [this](const ZOPPoi& poi) {
        // pickBlock_ is looked up at the time of the pick, so a block set after the search was
        // opened still counts; with none set the pick is dropped.
        if (pickBlock_) pickBlock_(poi);
    }));
    if (navigationController()) navigationController()->pushViewController(search, true);
}

std::int64_t ZOPMapPickerViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(viewModel_->currentPOIArray().size());
}

std::shared_ptr<ui::TableViewCell> ZOPMapPickerViewController::cellForRow(ui::TableView& table,
                                                                          const ui::IndexPath& path) {
    // The unchecked cast relies on viewDidLoad having registered ZOPMapItemCell under this same
    // identifier.
    auto cell = std::static_pointer_cast<ZOPMapItemCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPMapItemCell>(), path));
    cell->setPoi(viewModel_->currentPOIArray().at(static_cast<std::size_t>(path.row)), path.row == 0);
    return cell;
}

void ZOPMapPickerViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    const auto& places = viewModel_->currentPOIArray();
    // The list may have been replaced since the row was drawn, so a row that it no longer has is
    // ignored.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= places.size()) return;
    pick(places[static_cast<std::size_t>(path.row)]);
}

void ZOPMapPickerViewController::pick(const services::Place& place) {
    // Passes on the shop's own refusal text along with the partner that the place is checked
    // against.
    ZOPPlacePicking::pick(*this, place, viewModel_->partnerId(), hideCity_, kOutsideShopTip,
                          core::guard(weak_from_this(), [this](const ZOPPoi& poi) {
                              if (pickBlock_) pickBlock_(poi);
                          }));
}
