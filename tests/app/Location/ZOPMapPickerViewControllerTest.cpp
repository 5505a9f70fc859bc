/*
 * Exercises the map picker on a test stage: where its pin starts, how lists follow the pin and the
 * tabs, when the map follows the device, and how a tapped row is checked with the server before it
 * is reported. The fixture's `show` builds and pushes a picker, while place searches are read back
 * from the log of the place service and server calls are answered by hand through `api`. Location,
 * search and settings live in shared singletons, so `locate` has to run before `show` when a test
 * wants a fix from the start. Tests that loop over cases pop to the root before they push the next
 * picker.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Location/Public/ZOPLocationScreens.h"
#include "app/Location/ZOPMapItemCell.h"
#include "app/Location/ZOPMapPickerViewController.h"
#include "app/Location/ZOPMapSearchManager.h"
#include "app/Location/ZOPMapSearchViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/services/LocationService.h"
#include "platform/services/PlaceData.h"
#include "platform/services/PlaceSearch.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// All cities made here share id 1 and are open, so they differ only in name and code. No
// coordinates are set, which lets a test see the picker fill in the city's centre itself.
ZOPCity cityNamed(const char* name, const char* code) {
    ZOPCity city;
    city.id = 1;
    city.name = name;
    city.code = code;
    city.is_open = 1;
    return city;
}

// The searches of one kind asked of the place service so far.
std::vector<nlohmann::json> searches(const char* kind) {
    // Copies the entries in the order they were asked, so `front()` is the first search since the
    // log was cleared, and the result stays as it was when further searches are logged.
    std::vector<nlohmann::json> found;
    for (const auto& search : services::PlaceSearch::asked())
        if (search["search"] == kind) found.push_back(search);
    return found;
}

// The pick block captures the fixture, and `picked` is not emptied by `show`, so a test that shows
// several pickers has to clear it between cases. GoogleTest makes a new fixture for each test, but
// the singletons carry over, hence the resets on both sides.
class ZOPMapPickerViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPMapSearchManager::sharedManager().resetForTesting();
        services::LocationService::shared().resetForTesting();
        // Pickers that are given no city of their own work with this stored one; several tests
        // rely on it being Hangzhou with code 0571.
        ZOPSettings::sharedInstance().setCity(cityNamed("杭州", "0571"));
        services::PlaceSearch::asked().clear();
    }
    void TearDown() override {
        DCLocationManager::sharedLocationManager().resetForTesting();
        ZOPMapSearchManager::sharedManager().resetForTesting();
    }
    void locate() {
        DCLocationManager::sharedLocationManager().startLocation();
        stage.settle();
        // An `ASSERT` in a helper leaves only the helper, not the calling test, so after a failure
        // here the test still runs on without a fix.
        ASSERT_EQ(DCLocationManager::sharedLocationManager().state(), 1);
    }
    // Pushes a picker set up by `setUp` (before its view loads); its pick block records each point.
    std::shared_ptr<ZOPMapPickerViewController> show(
        const std::function<void(ZOPMapPickerViewController&)>& setUp = {}) {
        picker = std::make_shared<ZOPMapPickerViewController>();
        // `setUp` runs before the pick block is set, so a block set inside it would be replaced by
        // the recording one.
        if (setUp) setUp(*picker);
        picker->setPickBlock([this](const ZOPPoi& poi) { picked.push_back(poi); });
        stage.push(picker);
        stage.settle();
        return picker;
    }
    std::size_t checks() const {
        std::size_t count = 0;
        for (const auto& call : api.calls) count += call.api == "zop.c.getCommunityByPoi";
        return count;
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    std::shared_ptr<ZOPMapPickerViewController> picker;
    std::vector<ZOPPoi> picked;
};

// The first pin is the fix or the default position; the map then follows the device to its position, since
// the device lies in the picker's city.
TEST_F(ZOPMapPickerViewControllerTest, FirstPinIsTheFixOrTheDefaultAndIsSearchedAround) {
    struct Case {
        bool located;
        services::Coordinate pin;
    };
    const auto fix = services::LocationService::devicePosition();
    // The unlocated case has to come first: `SetUp` does not reset `DCLocationManager`, so a fix
    // from the located case would still be there in the next round.
    for (const Case& c : {Case{false, ZOPMapViewModel::kDefaultLocation}, Case{true, fix}}) {
        SCOPED_TRACE(c.located);
        // Called again by hand to empty the search log and reset the search manager for each
        // round. Otherwise `around.front()` in the second round would still be the first round's
        // search at the default position.
        SetUp();
        if (c.located) locate();
        show();
        EXPECT_DOUBLE_EQ(picker->mapView().zoomLevel(), 16.1);
        const auto around = searches("around");
        ASSERT_FALSE(around.empty());
        EXPECT_NEAR(around.front()["latitude"].get<double>(), c.pin.latitude, 1e-9);
        EXPECT_NEAR(around.front()["longitude"].get<double>(), c.pin.longitude, 1e-9);
        EXPECT_EQ(around.front()["radius"], 10000);
        EXPECT_EQ(around.front()["sortrule"], 0);
        EXPECT_EQ(around.front()["offset"], 50);
        // Both cases end at the fix. Without one, the first search is made around the default
        // position, and the pin moves once the map has followed the device.
        EXPECT_NEAR(picker->viewModel().pickedLoction().latitude, fix.latitude, 1e-9);
        EXPECT_NEAR(picker->mapView().centerCoordinate().longitude, fix.longitude, 1e-9);
        EXPECT_FALSE(picker->viewModel().allPOIArray().empty());
        EXPECT_EQ(picker->tableView().numberOfRows(0),
                  static_cast<std::int64_t>(picker->viewModel().allPOIArray().size()));
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(ZOPMapPickerViewControllerTest, RowsMarkTheFirstPlaceAsCurrent) {
    show();
    auto first = std::dynamic_pointer_cast<ZOPMapItemCell>(picker->tableView().cellForRow({0, 0}));
    auto second = std::dynamic_pointer_cast<ZOPMapItemCell>(picker->tableView().cellForRow({0, 1}));
    ASSERT_TRUE(first && second);
    const auto& places = picker->viewModel().allPOIArray();
    // The marker is added by the cell; the place's name in the model stays without it.
    EXPECT_EQ(first->titleLabel().text(), "[当前]" + places[0].name);
    EXPECT_EQ(second->titleLabel().text(), places[1].name);
    EXPECT_EQ(second->addressLabel().text(), places[1].address);
}

TEST_F(ZOPMapPickerViewControllerTest, TabsShowTheKindsLastListAtOnceAndSearchAgainOnReTap) {
    show();
    // Copied on purpose, since later searches replace the model's list and the test compares
    // against the old one.
    const auto all = picker->viewModel().allPOIArray();
    ASSERT_FALSE(all.empty());

    picker->tabView().setSelectedIndex(1);
    EXPECT_EQ(picker->viewModel().searchType(), 1);
    // Read before `settle`, so this is the cached list of the new kind, still empty, and not the
    // answer to the search that the tab change started.
    EXPECT_EQ(picker->tableView().numberOfRows(0), 0) << "no communities searched yet";
    stage.settle();
    const auto communities = picker->viewModel().comPOIArray();
    ASSERT_FALSE(communities.empty());
    for (const auto& place : communities) EXPECT_EQ(place.typecode.substr(0, 4), "1203") << place.name;
    EXPECT_EQ(picker->tableView().numberOfRows(0), static_cast<std::int64_t>(communities.size()));

    // Back to all: the old list shows before the new answer replaces it.
    picker->viewModel().setPickedLoction({30.2853, 120.1241});
    // Moving the pin searches only the kind being shown. The community list is renewed here, while
    // the list of all places keeps its old content until its tab is chosen again, which the next
    // checks depend on.
    stage.settle();
    const auto nearCuiyuan = picker->viewModel().comPOIArray();
    EXPECT_NE(nearCuiyuan.front().uid, communities.front().uid);
    picker->tabView().setSelectedIndex(0);
    // Again without settling first: the old list has to be on screen at once, and only after
    // `settle` may the first place differ.
    EXPECT_EQ(picker->tableView().numberOfRows(0), static_cast<std::int64_t>(all.size()));
    EXPECT_EQ(picker->viewModel().allPOIArray().front().uid, all.front().uid);
    stage.settle();
    EXPECT_NE(picker->viewModel().allPOIArray().front().uid, all.front().uid);

    const std::size_t before = searches("around").size();
    EXPECT_TRUE(stage.tap("全部"));
    // Counted without settling, because the search is asked for within the tap itself, even though
    // the selected index does not change.
    EXPECT_EQ(searches("around").size(), before + 1) << "re-tapping the chosen tab searches again";
    EXPECT_EQ(picker->tabView().selectedIndex(), 0u);
}

TEST_F(ZOPMapPickerViewControllerTest, ChosenCityMovesToTheDeviceWhenLocatedElseToItsCentre) {
    // One fix serves both cases. The device is in Hangzhou (0571), so a picker for Hangzhou goes
    // to the device, while one for Ningbo (0574) ignores it and goes to the centre of that
    // district.
    locate();
    struct Case {
        ZOPCity city;
        bool toDevice;
    };
    for (const Case& c : {Case{cityNamed("宁波", "0574"), false}, Case{cityNamed("杭州", "0571"), true}}) {
        SCOPED_TRACE(c.city.name);
        show([&](ZOPMapPickerViewController& p) { p.setCity(c.city); });
        stage.settle();
        ASSERT_TRUE(picker->cityPicker());
        EXPECT_EQ(picker->cityPicker()->currentTitle(), c.city.name);
        const auto centre = picker->mapView().centerCoordinate();
        if (c.toDevice) {
            EXPECT_NEAR(centre.latitude, services::LocationService::devicePosition().latitude, 1e-9);
        } else {
            const auto* ningbo = services::PlaceData::shared().district("330200");
            ASSERT_TRUE(ningbo);
            EXPECT_NEAR(centre.latitude, ningbo->center.latitude, 1e-9);
            // The city was passed in without coordinates, so this value can only have been filled
            // in by the picker.
            EXPECT_NEAR(picker->viewModel().city()->longitude, ningbo->center.longitude, 1e-9);
        }
        EXPECT_NEAR(picker->viewModel().pickedLoction().latitude, centre.latitude, 1e-9)
            << "the move searched at the new pin";
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(ZOPMapPickerViewControllerTest, TheCityButtonsArrowFollowsTheWholeName) {
    for (const char* name : {"杭州", "上海"}) {
        SCOPED_TRACE(name);
        show([&](ZOPMapPickerViewController& p) { p.setCity(cityNamed(name, "0571")); });
        ui::Button& button = *picker->cityPicker();
        // Frames are current only after layout, so it is forced before they are measured.
        button.layoutIfNeeded();
        const ui::Rect title = button.titleLabel().frame();
        // The width the label asks for with no limit given is compared with the width it got; a
        // smaller frame would cut the name off.
        EXPECT_GE(title.width(), button.titleLabel().sizeThatFits(ui::Size()).width) << "the name is whole";
        EXPECT_GE(button.imageView().frame().minX(), title.maxX()) << "the arrow stands after the name";
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(ZOPMapPickerViewControllerTest, DeviceMovesFollowFromThirtyMetresUntilTheResidentMovesTheMap) {
    show();
    auto& map = picker->mapView();
    const services::Coordinate start = picker->viewModel().userLocation();
    // Opening the picker may already have geocoded the device, so later counts are taken relative
    // to this number. `start` is likewise a copy, as the model's user location changes during the
    // test.
    const std::size_t geocodes = searches("reGeocode").size();

    // About 20 metres north: remembered, but neither geocoded nor followed.
    picker->mapViewDidUpdateUserLocation(map, {start.latitude + 0.00018, start.longitude}, true);
    stage.settle();
    // One degree of latitude is about 111 km, so 0.00018 degrees is about 20 metres, below the
    // thirty from which a move counts. The new position is stored all the same, which is why the
    // model and the map centre can differ a little.
    EXPECT_EQ(searches("reGeocode").size(), geocodes);
    EXPECT_NEAR(picker->viewModel().userLocation().latitude, start.latitude + 0.00018, 1e-12);

    // A move the map does not report as an update changes nothing.
    const services::Coordinate far{30.2741, 120.1551};
    picker->mapViewDidUpdateUserLocation(map, far, false);
    EXPECT_NEAR(picker->viewModel().userLocation().latitude, start.latitude + 0.00018, 1e-12);

    // Far enough: geocoded, and the map centres on the device (Hangzhou is the picker's city).
    picker->mapViewDidUpdateUserLocation(map, far, true);
    stage.settle();
    // One more than at the start: the small move and the unreported one added none.
    EXPECT_EQ(searches("reGeocode").size(), geocodes + 1);
    ASSERT_TRUE(picker->viewModel().userGeocode());
    EXPECT_EQ(picker->viewModel().userGeocode()->citycode, "0571");
    EXPECT_NEAR(map.centerCoordinate().latitude, far.latitude, 1e-9);

    // Once the resident dragged the map, device moves no longer re-centre it.
    picker->mapViewDidMoveByUser(map, true);
    EXPECT_TRUE(picker->viewModel().userMovedMap());
    const auto centre = map.centerCoordinate();
    picker->mapViewDidUpdateUserLocation(map, {30.2900, 120.1400}, true);
    stage.settle();
    // Dragging stops only the re-centring. A far enough move is still geocoded, bringing the count
    // to two above the start, while the centre stays exactly where it was.
    EXPECT_EQ(searches("reGeocode").size(), geocodes + 2);
    EXPECT_EQ(map.centerCoordinate(), centre);
}

// Each case taps the first row and follows it to a pick or a tip. A pick needs an answer with
// `support_delivery` 1; a refusal and a failed request look the same to the resident.
TEST_F(ZOPMapPickerViewControllerTest, PickingChecksTheServerAndReportsRefusals) {
    struct Case {
        const char* what;
        std::int64_t partnerId;
        bool hideCity;
        std::string citycode;
        bool local;             // refused on the device, without a server call
        nlohmann::json answer;  // null: the request fails
        std::string tip;
        bool picked;
    };
    const nlohmann::json served = {{"name", "翠苑一区"}, {"community_id", 1}, {"support_delivery", 1}};
    const nlohmann::json refused = {{"name", "芳草小区"}, {"support_delivery", 0}};
    // With `partnerId` 0 a refusal names the service, with 3 it speaks of the shop's area. With
    // `hideCity` the place must lie in the stored city: code 0574 against 0571 is refused on the
    // device with the stored city's name in the tip, while 0571 goes on to the server.
    const std::vector<Case> cases = {
        {"served", 0, false, "0571", false, served, "", true},
        {"not served, no shop", 0, false, "0571", false, refused, "尚未开通Quilvane服务", false},
        {"outside the shop's area", 3, false, "0571", false, refused, "超出商家服务范围", false},
        {"failed check", 0, false, "0571", false, nullptr, "尚未开通Quilvane服务", false},
        {"hideCity, another city", 0, true, "0574", true, nullptr, "请选择杭州的地址", false},
        {"hideCity, the stored city", 3, true, "0571", false, served, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list belongs to the fixture, so a pick from an earlier case would otherwise be
        // counted here.
        picked.clear();
        show([&](ZOPMapPickerViewController& p) {
            p.setPartnerId(c.partnerId);
            p.setHideCity(c.hideCity);
        });
        EXPECT_EQ(picker->cityPicker() == nullptr, c.hideCity) << "hideCity takes the city switch away";
        // `allPOIArray` hands out a const reference. The cast lets the test give the first place
        // the case's city code, so the row tapped below carries it into the city check.
        auto& list = const_cast<std::vector<services::Place>&>(picker->viewModel().allPOIArray());
        ASSERT_FALSE(list.empty());
        list[0].citycode = c.citycode;
        // The count before the tap is also the index of the call the tap makes, so `fail(before)`
        // and `succeed(before, ...)` answer exactly that one.
        const std::size_t before = api.calls.size();
        picker->tableView().tapRow({0, 0});
        stage.advance(0.05);
        if (c.local) {
            EXPECT_EQ(api.calls.size(), before) << "refused without asking the server";
        } else {
            ASSERT_EQ(api.calls.size(), before + 1);
            EXPECT_EQ(api.calls.back().api, "zop.c.getCommunityByPoi");
            EXPECT_EQ(api.calls.back().body["partnerId"], c.partnerId);
            EXPECT_EQ(api.calls.back().body["poi"], list[0].uid);
            if (c.answer.is_null())
                api.fail(before);
            else
                api.succeed(before, c.answer);
            stage.advance(0.05);
        }
        EXPECT_EQ(qvtest::ScreenStage::hudText(*picker), c.tip);
        ASSERT_EQ(picked.size(), c.picked ? 1u : 0u);
        if (c.picked) EXPECT_EQ(picked[0].community_id, 1);
        EXPECT_EQ(stage.top(), picker.get()) << "the picker never closes itself";
        // The tip and the screen are removed so that the next case cannot read this one's text or
        // find this picker still on the stack.
        stage.clearHud();
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(ZOPMapPickerViewControllerTest, SearchFieldOpensTheKeywordSearchWithThePickersSettings) {
    show([](ZOPMapPickerViewController& p) {
        p.setPartnerId(4);
        p.setHideCity(true);
    });
    // Asking the field for focus is what opens the search screen. It returns false because the
    // picker's own field refuses the focus, and the keyword is typed on the pushed screen.
    EXPECT_FALSE(picker->searchBar().becomeFirstResponder()) << "the picker's field never edits";
    stage.settle();
    auto* search = dynamic_cast<ZOPMapSearchViewController*>(stage.top());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->partnerId(), 4);
    EXPECT_TRUE(search->hideCity());
    ASSERT_TRUE(search->city());
    // No city was set on this picker, so the name comes from the stored one and shows that the
    // fallback is passed on too.
    EXPECT_EQ(search->city()->name, "杭州");
}

TEST_F(ZOPMapPickerViewControllerTest, RegistryMakesThePickerByClassNameWithItsProperties) {
    registerLocationScreens();
    const ZOPCity ningbo = cityNamed("宁波", "0574");
    // The city may arrive in either of its two JSON forms, and the registry has to build the same
    // picker from both.
    for (const nlohmann::json& city : {ningbo.archive(), ningbo.toJSON()}) {
        auto screen = ZOPScreenRegistry::shared().makeScreen(
            ZOPMapPickerScreen::kClassName, {{"city", city}, {"partnerId", 3}, {"hideCity", true}});
        auto made = std::dynamic_pointer_cast<ZOPMapPickerViewController>(screen);
        ASSERT_TRUE(made);
        ASSERT_TRUE(made->city());
        EXPECT_EQ(made->city()->name, "宁波");
        EXPECT_EQ(made->partnerId(), 3);
        EXPECT_TRUE(made->hideCity());
        // The same object has to be reachable through the public screen type, so callers can use
        // it without knowing the controller class.
        EXPECT_TRUE(std::dynamic_pointer_cast<ZOPMapPickerScreen>(screen));
    }
    // Registrations are kept in a shared registry and would otherwise stay in place for later
    // tests.
    ZOPScreenRegistry::shared().resetForTesting();
}

// The picker's main looks.
TEST(Shots, MapPicker) {
    // This test does not use the fixture, so it makes its own stage and resets the managers
    // itself. The fix is settled before the picker is built, so the picker opens already located.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    ZOPMapSearchManager::sharedManager().resetForTesting();
    ZOPSettings::sharedInstance().setCity(cityNamed("杭州", "0571"));
    DCLocationManager::sharedLocationManager().startLocation();
    stage.settle();
    auto picker = std::make_shared<ZOPMapPickerViewController>();
    picker->setCity(cityNamed("杭州", "0571"));
    stage.push(picker);
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_picker_all"));
    EXPECT_TRUE(stage.tap("小区"));
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_picker_communities"));
    picker->tableView().tapRow({0, 0});
    // The tap has just sent the community check, so the last call in the list is the one to
    // answer. The refusal brings up the tip, and the short advance lets it appear before the shot
    // is taken.
    api.succeed(api.calls.size() - 1, {{"name", "x"}, {"support_delivery", 0}});
    stage.advance(0.05);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_picker_not_served"));
    DCLocationManager::sharedLocationManager().resetForTesting();
    ZOPMapSearchManager::sharedManager().resetForTesting();
}

}  // namespace
