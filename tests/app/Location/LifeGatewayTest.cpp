// The community-life tab, the parcel station and the booking end to end against the stand-in gateway: the
// signed-in demo resident reads the notices, signs for a parcel and books another's delivery.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Location/Public/ZOPLocationScreens.h"
#include "app/Location/ZOPCommunityServiceViewController.h"
#include "app/Location/ZOPPackagesAppointViewController.h"
#include "app/Location/ZOPPackagesViewController.h"
#include "app/Location/ZOPPostCell.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/app/Location/support/LifeData.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The stage is made by the test and not by SetUp, since it takes the tab as its root and the tab
// needs a signed-in resident. waitFor uses the stage, so it may be called only once that exists.
class LifeGateway : public ::testing::Test {
  protected:
    void SetUp() override {
        // Starts from a clean registry, so the location screens registered next are the ones the
        // test opens.
        ZOPScreenRegistry::shared().resetForTesting();
        registerLocationScreens();
        resident.startGateway();
        ASSERT_TRUE(resident.signIn());
        lifetest::chooseCommunity(1);
    }
    void TearDown() override { ZOPScreenRegistry::shared().resetForTesting(); }

    // The gateway answers in its own time, so progress is awaited by condition; settling then lets
    // the screens take up the result.
    void waitFor(const std::function<bool()>& done) {
        ASSERT_TRUE(qvtest::Resident::waitFor(done));
        stage->settle();
    }
    // Gives the first parcel in the wanted state, or null if the list holds none.
    static std::shared_ptr<ZOPPackage> find(const ZOPPackageTableViewController& list,
                                            const std::string& state) {
        for (const auto& post : list.datasource()) {
            if (post->state == state) return post;
        }
        return nullptr;
    }

    qvtest::Resident resident;
    std::unique_ptr<qvtest::ScreenStage> stage;
};

TEST_F(LifeGateway, ReadsNoticesSignsForAParcelAndBooksADelivery) {
    auto tab = std::make_shared<ZOPCommunityServiceViewController>();
    stage = std::make_unique<qvtest::ScreenStage>(tab);
    // Both first loads (on loading the view and on appearing) have answered: only the tab's three
    // observers are left in its bag.
    const auto quiet = [&] { return tab->bag().count() == 3; };
    waitFor([&] { return tab->community() && quiet(); });
    // Ten notices leave the footer open for more; the second load brings the rest and closes it.
    EXPECT_EQ(tab->notices().size(), 10u);
    EXPECT_EQ(tab->community()->id, 1);
    EXPECT_NE(tab->refreshFooter().state(), ui::RefreshState::NoMoreData);
    tab->loadNoticesWithPage(tab->page());
    waitFor(quiet);
    EXPECT_GT(tab->notices().size(), 10u);
    EXPECT_EQ(tab->refreshFooter().state(), ui::RefreshState::NoMoreData);

    ASSERT_TRUE(stage->tap("小邮局"));
    auto* station = dynamic_cast<ZOPPackagesViewController*>(stage->top());
    ASSERT_NE(station, nullptr);
    auto& all = *station->lists()[0];
    auto& home = *station->lists()[1];
    // A page count of 1 shows that the first load has arrived, and isLoading that no other is
    // under way; both lists load separately.
    waitFor([&] { return all.page() == 1 && home.page() == 1 && !all.isLoading() && !home.isLoading(); });
    for (const char* state : {"waiting", "delivering", "delivered"})
        EXPECT_NE(find(all, state), nullptr) << state;
    for (const auto& post : home.datasource()) EXPECT_EQ(post->tohome, "Y");

    auto waiting = find(all, "waiting");
    // Signing asks first, and the confirming button sets it going. The parcel held here is then
    // changed in place.
    station->signPackage(waiting);
    ASSERT_TRUE(ui::AlertView::visibleAlerts().at(0)->pressButton("确定"));
    waitFor([&] { return waiting->state == "delivered"; });
    waitFor([&] { return !all.isLoading() && !home.isLoading(); });
    // The lists have loaded again and may hold new objects, so the parcel is matched by its id.
    for (const auto& post : all.datasource()) {
        if (post->id == waiting->id) EXPECT_EQ(post->state, "delivered");
    }

    // The booking needs a second parcel that is still waiting, as the first has just been signed
    // for.
    auto next = find(all, "waiting");
    ASSERT_NE(next, nullptr);
    station->yuyue(next);
    stage->settle();
    auto* booking = dynamic_cast<ZOPPackagesAppointViewController*>(stage->top());
    ASSERT_NE(booking, nullptr);
    // The booking page loads its parcel first; the delivery time, two hours or 7200 seconds ahead,
    // is picked after that.
    waitFor([&] { return booking->express().has_value(); });
    booking->pickerViewDone(static_cast<double>(std::time(nullptr) + 2 * 3600));
    stage->settle();
    ASSERT_TRUE(stage->tap("确认"));
    waitFor([&] { return stage->top() == station; });
    EXPECT_EQ(next->state, "delivering");
    waitFor([&] { return !all.isLoading() && !home.isLoading(); });
    // The booked parcel must also turn up in the home delivery list, again found by id after the
    // reload.
    bool booked = false;
    for (const auto& post : home.datasource())
        booked = booked || (post->id == next->id && post->state == "delivering");
    EXPECT_TRUE(booked);
}

}  // namespace
