/*
 * Drives an item page against a scripted server. A test pushes the page with open(), completes its
 * latest request with answer() or failLatest(), then checks the rows, the request counts or the
 * navigation bar. Both completions let the stage settle, so checks can follow directly.
 * detailAnswer() builds the item JSON for such an answer.
 */
#include "tests/app/Goods/support/TeamPageStage.h"

#include <gtest/gtest.h>

#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPTeam.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/feedback/ActionSheet.h"

namespace goodstest {

TeamPageStage::TeamPageStage() = default;

// ADD_FAILURE doesn't stop the loop, so each fault is reported separately.
void expectNoRowFaults(const std::vector<std::string>& faults) {
    for (const auto& fault : faults) ADD_FAILURE() << fault;
}

// Row faults collected during the test are reported here, so a test fails on them without checking
// for them itself.
TeamPageStage::~TeamPageStage() {
    stage.clearHud();
    for (const auto& sheet : ui::ActionSheet::visibleSheets())
        sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
    expectNoRowFaults(faults.faults);
}

// The item and the id are independent, and an id of 0 means none, so a page can be opened with
// either or both.
std::shared_ptr<ZOPTeamViewController> TeamPageStage::open(const std::shared_ptr<ZOPTeam>& team,
                                                           std::int64_t teamId) {
    auto page = std::make_shared<ZOPTeamViewController>();
    if (team) page->setTeam(team);
    if (teamId != 0) page->setTeamId(teamId);
    return stage.push(page);
}

// Returns false without moving the clock when the server could not complete a request of that
// name, so callers should check the result.
bool TeamPageStage::answer(const std::string& api, const nlohmann::json& data) {
    if (!server.succeedLatest(api, data)) return false;
    stage.settle(0.5);
    return true;
}

bool TeamPageStage::failLatest(const std::string& api) {
    if (!server.failLatest(api)) return false;
    stage.settle(0.5);
    return true;
}

void TeamPageStage::tapButton(ui::View& button) {
    EXPECT_TRUE(host::TestDriver::tap(button));
    // A short step only; the longer settling of 0.5 s comes with answer() or failLatest().
    stage.advance(0.05);
}

std::size_t TeamPageStage::count(const std::string& api) const {
    return server.count(api);
}

// A section without rows stays as an empty list, so an index in the result equals the section's
// number.
std::vector<std::vector<std::string>> TeamPageStage::layout(const ZOPItemPageController& page) {
    std::vector<std::vector<std::string>> sections;
    for (const auto& section : page.datasource()) {
        sections.emplace_back();
        for (const auto& row : section->cellModels()) sections.back().push_back(row->className());
    }
    return sections;
}

// The cases run in order on the same page, so each starts from the scroll position and bar that
// the one before left.
void expectBarAtOffsets(ZOPItemPageController& page, ui::NavigationBar& bar,
                        const std::vector<BarAtOffset>& cases) {
    for (const auto& c : cases) {
        page.tableView().setContentOffset(ui::Point(0, c.offset));
        // Called directly, so the bar is updated for this offset whether or not setting the offset
        // notifies the page.
        page.scrollViewDidScroll(page.tableView());
        // Guards the dereference below. It leaves this function on failure, so the remaining cases
        // are not run.
        ASSERT_NE(bar.overlayView(), nullptr);
        EXPECT_DOUBLE_EQ(bar.overlayView()->backgroundColor().alpha(), c.alpha) << c.offset;
        EXPECT_EQ(page.navBackButton().imageForState(ui::Normal), ui::Image::named(c.back)) << c.offset;
        EXPECT_EQ(page.title(), c.title) << c.offset;
    }
}

// A non-zero `vuz` switches the shop id from 7 to 1 in both `partner_id` and the nested partner,
// keeping the two in step, and also changes the title. The group ids of item and shop differ (12
// and 21), so a mix-up shows.
nlohmann::json detailAnswer(std::int64_t id, std::int64_t vuz, const nlohmann::json& extra) {
    const std::int64_t now = ZOPResidentState::serverNow();
    nlohmann::json team = {
        {"id", id},
        {"partner_id", vuz != 0 ? 1 : 7},
        {"group_id", 12},
        {"vuz", vuz},
        {"title", vuz != 0 ? "烟台红富士苹果 5斤装" : "招牌牛肉面"},
        {"team_price", "22.00"},
        {"market_price", "26.00"},
        {"max_number", 100},
        {"now_number", 10},
        {"begin_time", now - 3600},
        {"expire_time", now + 3600},
        {"tohome", "Y"},
        {"imagesArr",
         {"https://pictures.test/a_640x480.jpg", "https://pictures.test/b.jpg",
          "https://pictures.test/c_800.jpg", "https://pictures.test/d.jpg", "https://pictures.test/e.jpg"}},
        {"topImagesArr", {"https://pictures.test/top1.jpg", "https://pictures.test/top2.jpg"}},
        {"partner",
         {{"id", vuz != 0 ? 1 : 7},
          {"group_id", 21},
          {"vuz", vuz},
          {"title", "巷口面馆"},
          {"address", "西湖区文二西路"},
          {"mobile", "0571-88001234"},
          {"lati", 30.28602},
          {"longi", 120.12501}}}};
    // Unlike in team(), `begin` and `expire` are not translated here: pass `begin_time` and
    // `expire_time` as absolute seconds. An extra `partner` replaces the whole nested shop.
    for (const auto& [key, value] : extra.items()) team[key] = value;
    return {{"team", team}};
}

}  // namespace goodstest
