// The delivery slots of an order form: what the server's answers leave, and the sheet that shows them.
#include "app/Shared/ZOPDeliverySlots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Shared/ZOPSelectDateView.h"
#include "platform/host/driver/TestDriver.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kSlotsApi = "zop.o.getDeliveryTime";

// A slot of an hour from `begin` (seconds of the day).
Json slotJson(std::int64_t begin) {
    return {{"begin_time", begin}, {"end_time", begin + 3600}};
}

// Adds no behaviour, since the sheet test only compares the delegate's identity.
struct Recorder : ZOPPickerViewDelegate {};

class DeliverySlots : public ::testing::Test {
  protected:
    // A sheet left open by a failed assertion is closed here too. The body runs before the members
    // are destroyed, so the stage is still there to settle.
    ~DeliverySlots() override {
        if (auto* sheet = sheetShown()) sheet->hide();
        stage.settle(0.5);
    }
    // Null when the window holds no such sheet.
    ZOPSelectDateView* sheetShown() { return host::TestDriver::find<ZOPSelectDateView>(stage.window()); }
    // Only sends the request; the slots change once the test answers it through `server`.
    void load() {
        slots->load();
        stage.settle(0.1);
    }

    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager server;
    std::shared_ptr<ZOPDeliverySlots> slots = std::make_shared<ZOPDeliverySlots>();
};

// The steps share one object and run in order, so each expectation builds on the slots the
// previous step left.
TEST_F(DeliverySlots, AnAnswerWithAListReplacesTheSlotsAFailureLeavesThem) {
    struct Step {
        const char* name;
        bool fails;
        Json list;
        std::vector<std::int64_t> begins;  // the slots afterwards
    };
    // "failed" and "no list" both follow two loaded slots, which shows that neither a failure nor
    // a null list clears them. "one" then shows that a new list replaces the old slots instead of
    // adding to them.
    const std::vector<Step> steps = {
        {"failed while none", true, nullptr, {}},
        {"two", false, Json::array({slotJson(36000), slotJson(39600)}), {36000, 39600}},
        {"failed", true, nullptr, {36000, 39600}},
        {"no list", false, nullptr, {36000, 39600}},
        {"one", false, Json::array({slotJson(64800)}), {64800}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        load();
        // Requests add up over the steps, and the step's position comes from its address in the
        // vector, so the loop must iterate by reference. At "no list", position 3, four requests
        // are expected, which proves that each load sent exactly one.
        ASSERT_EQ(server.count(kSlotsApi), static_cast<std::size_t>(&step - steps.data()) + 1);
        ASSERT_TRUE(step.fails ? server.failLatest(kSlotsApi) : server.succeedLatest(kSlotsApi, step.list));
        stage.settle(0.1);
        std::vector<std::int64_t> begins;
        for (const auto& slot : slots->slots()) begins.push_back(slot.begin_time);
        EXPECT_EQ(begins, step.begins);
    }
}

TEST_F(DeliverySlots, TheSheetShowsOnlyWithSlotsAndCarriesTheDayTheMarkAndTheDelegate) {
    auto recorder = std::make_shared<Recorder>();
    // Nothing has been loaded yet, so show must refuse.
    EXPECT_FALSE(slots->show(1772755200, 1, recorder));
    // Settling first gives a wrongly opened sheet time to appear.
    stage.settle(0.5);
    EXPECT_EQ(sheetShown(), nullptr);

    load();
    ASSERT_TRUE(server.succeedLatest(kSlotsApi, Json::array({slotJson(36000), slotJson(39600)})));
    stage.settle(0.1);
    EXPECT_TRUE(slots->show(1772755200, 1, recorder));
    stage.settle(0.5);
    auto* sheet = sheetShown();
    ASSERT_NE(sheet, nullptr);
    // Must stop the test on a mismatch, because the next line reads the second slot.
    ASSERT_EQ(sheet->expectTime().size(), 2u);
    EXPECT_EQ(sheet->expectTime()[1].begin_time, 39600);
    EXPECT_EQ(sheet->delivery_time(), 1772755200);
    EXPECT_EQ(sheet->index(), 1);
    EXPECT_EQ(sheet->delegete().lock(), recorder);
}

}  // namespace
