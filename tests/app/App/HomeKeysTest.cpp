// Home's address drop-down by keys: Return on the title (the community, 文三新村 here) opens it once the
// addresses have come, and Escape closes it with the focus back on the title, however long the addresses
// took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Home/ZOPHomeLocationView.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::KeyFocus;
using host::TestDriver;

class HomeKeys : public shelltest::TourScreens {
  protected:
    ui::View* title() {
        for (ui::View* view : KeyFocus::chain(window())) {
            if (host::ViewRoles::name(*view).find("文三新村") != std::string::npos) return view;
        }
        return nullptr;
    }
};

TEST_F(HomeKeys, EscapeFromTheDropDownGivesTheFocusBackToTheTitle) {
    ASSERT_NE(open(ways().front()), nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ui::View* opener = title();
        ASSERT_NE(opener, nullptr) << state();
        ASSERT_TRUE(KeyFocus::reach(*opener));
        ASSERT_TRUE(TestDriver::pressKey(TestDriver::DesktopKey::Return));
        // The focus stays while the addresses are asked for (unless they came already).
        TestDriver::followFocus();
        if (TestDriver::find<ZOPHomeLocationView>(window()) == nullptr)
            EXPECT_EQ(KeyFocus::focused(), opener)
                << (KeyFocus::focused() != nullptr ? describe(*KeyFocus::focused()) : "nothing");
        quiet();
        ASSERT_NE(TestDriver::find<ZOPHomeLocationView>(window()), nullptr) << state();
        ASSERT_TRUE(TestDriver::pressKey(TestDriver::DesktopKey::Escape));
        quiet();
        EXPECT_EQ(TestDriver::find<ZOPHomeLocationView>(window()), nullptr);
        ui::View* focused = KeyFocus::focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_NE(host::ViewRoles::name(*focused).find("文三新村"), std::string::npos) << describe(*focused);
    }
}

TEST_F(HomeKeys, TabGoesThroughEveryPageOfTheEntries) {
    ASSERT_NE(open(ways().front()), nullptr);
    std::vector<std::string> heard;
    ui::View* focused = nullptr;
    for (int i = 0; i < 30 && (heard.empty() || heard.back() != "社区活动"); ++i) {
        ASSERT_TRUE(TestDriver::pressKey(TestDriver::DesktopKey::Tab));
        focused = KeyFocus::focused();
        ASSERT_NE(focused, nullptr);
        heard.push_back(host::ViewRoles::name(*focused));
    }
    ASSERT_EQ(heard.back(), "社区活动") << testing::PrintToString(heard);
    EXPECT_EQ(heard[heard.size() - 2], "消息") << "the last entry of the first page comes before it";
    EXPECT_TRUE(host::ViewGeometry::isInSight(*focused)) << "the page of the entry did not turn";
    // On from the last entry to what follows the entries, not back to home's head.
    ASSERT_TRUE(TestDriver::pressKey(TestDriver::DesktopKey::Tab));
    ASSERT_NE(KeyFocus::focused(), nullptr);
    EXPECT_EQ(host::ViewRoles::name(*KeyFocus::focused()), "水果");
}

}  // namespace
