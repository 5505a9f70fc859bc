#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Goods/ZOPTeamViewController.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/FaultCapture.h"
#include "tests/support/screens/ScreenStage.h"

namespace goodstest {

// An item page driven against scripted server answers: the goods state, the scripted API manager, a stage to
// push the page on, and the faults caught while it runs (any fails the test).
class TeamPageStage {
  public:
    TeamPageStage();
    ~TeamPageStage();

    // Pushes a page opened with the item (when given) or the id.
    std::shared_ptr<ZOPTeamViewController> open(const std::shared_ptr<ZOPTeam>& team,
                                                std::int64_t teamId = 0);
    // Answers the call of `api` (the latest such call) with `data`; false when there is none.
    bool answer(const std::string& api, const nlohmann::json& data);
    bool failLatest(const std::string& api);
    std::size_t count(const std::string& api) const;
    // Taps a button through the window and lets what it started settle for a moment.
    void tapButton(ui::View& button);
    // The row class names of the page's sections.
    static std::vector<std::vector<std::string>> layout(const ZOPItemPageController& page);

    testsupport::FaultCapture faults;
    GoodsState state;
    apptest::ScriptedAPIManager server;
    qvtest::ScreenStage stage;
};

// What the fading navigation bar of an item page shows at a content offset.
struct BarAtOffset {
    double offset, alpha;
    const char* back;
    std::string title;
};
// Scrolls the page's table to each offset and checks the bar's overlay alpha, the back image and the title.
void expectBarAtOffsets(ZOPItemPageController& page, ui::NavigationBar& bar,
                        const std::vector<BarAtOffset>& cases);

// Fails the test for every fault (a row class the page names but no class answers to, say).
void expectNoRowFaults(const std::vector<std::string>& faults);

// A detail answer for an item of `shop` (a flash-sale item when `vuz`), with five pictures.
nlohmann::json detailAnswer(std::int64_t id, std::int64_t vuz = 0, const nlohmann::json& extra = {});

}  // namespace goodstest
