#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Location/ZOPCityViewController.h"
#include "app/Location/ZOPMapPickerViewController.h"
#include "app/Location/ZOPMapSearchManager.h"
#include "app/Location/ZOPStartLocationViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "platform/services/LocationService.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using qvtest::Resident;

// A first start against the stand-in gateway: the device's default position is not served, so the resident
// goes through the city list (where a closed city is refused) and the map picker to a served community.
TEST(ZOPFirstStartWalk, SettlesAServedCommunityByHandFromTheDefaultPosition) {
    Resident resident;
    resident.startGateway();
    qvtest::ScreenStage stage;
    ZOPMapSearchManager::sharedManager().resetForTesting();
    services::LocationService::shared().resetForTesting();

    std::vector<ZOPPoi> results;
    auto start = std::make_shared<ZOPStartLocationViewController>();
    // The block is set before positioning starts and stores into a local vector. It stays empty
    // through the unserved default position and the closed city, so the later wait for a non-empty
    // `results` can only end with the place tapped in the picker.
    start->setResult([&](const ZOPPoi& poi) { results.push_back(poi); });
    stage.push(start);
    DCLocationManager::sharedLocationManager().startLocation();
    ASSERT_TRUE(Resident::waitFor([&] { return start->state() == 3; }));
    EXPECT_TRUE(stage.shows("建设中"));
    ASSERT_TRUE(start->pickedPoi());
    EXPECT_EQ(start->pickedPoi()->support_delivery, 0);
    stage.clearHud();

    EXPECT_TRUE(stage.tap("手动选择"));
    auto presented = std::dynamic_pointer_cast<ui::NavigationController>(start->presentedViewController());
    ASSERT_TRUE(presented);
    auto* cities = dynamic_cast<ZOPCityViewController*>(presented->topViewController());
    ASSERT_NE(cities, nullptr);
    ASSERT_TRUE(Resident::waitFor([&] { return cities->dataSource().size() == 3; }));
    stage.settle();
    EXPECT_EQ(cities->currentCityLabel().text(), "杭州   当前定位");
    EXPECT_TRUE(stage.shows("宁波(即将开通)"));
    cities->changeCity(cities->dataSource()[1]);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*cities), "该城市尚未开通");
    // The row is checked by name before it is used, since `changeCity` acts on whatever city it is
    // handed and a different order would send the walk to another place.
    ASSERT_EQ(cities->dataSource()[0].name, "杭州");
    cities->changeCity(cities->dataSource()[0]);
    stage.settle();

    auto* picker = dynamic_cast<ZOPMapPickerViewController*>(stage.top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(start->presentedViewController(), nullptr) << "the list closed itself";
    ASSERT_TRUE(picker->city());
    EXPECT_EQ(picker->city()->name, "杭州");
    ASSERT_FALSE(picker->viewModel().allPOIArray().empty());

    // Near the default position nothing is served; the pin moved to 翠苑一区 lists it first.
    picker->viewModel().setPickedLoction({30.28512, 120.12344});
    stage.settle();
    ASSERT_EQ(picker->viewModel().allPOIArray().front().uid, "B0FFDEMO1");
    picker->tableView().tapRow({0, 0});
    ASSERT_TRUE(Resident::waitFor([&] { return !results.empty(); }));
    EXPECT_EQ(results[0].community_id, 1);
    EXPECT_EQ(results[0].support_delivery, 1);
    EXPECT_EQ(results[0].name, "翠苑一区");

    // The singletons outlive this test, so a fix or search left in them would reach the next one.
    DCLocationManager::sharedLocationManager().resetForTesting();
    ZOPMapSearchManager::sharedManager().resetForTesting();
}

}  // namespace
