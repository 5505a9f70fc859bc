/*
 * Follows the keyword search from the text field to the picked place. The field reports trimmed
 * text when it changes, the screen turns a report into a paged search, and an answer is used only
 * if the field still holds the text it was asked for. Tapping a row sends the place to the server,
 * whose answer leads either to the pick block or to a tip. Searches are checked through the shared
 * log of PlaceSearch, server calls through a scripted API, and the stage moves time forward so
 * that answers arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Location/ZOPMapSearchManager.h"
#include "app/Location/ZOPMapSearchTextField.h"
#include "app/Location/ZOPMapSearchViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/services/PlaceSearch.h"
#include "platform/ui/views/Keyboard.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The searches send the name, "杭州", as their city. The code is the area code that the places of
// this city carry, which matters once hideCity limits the choice to it.
ZOPCity hangzhou() {
    ZOPCity city;
    city.id = 1;
    city.name = "杭州";
    city.code = "0571";
    city.is_open = 1;
    return city;
}

// Counts one kind of search only, as the log is shared with the others. The comparison binds
// tighter than +=, so each match adds one.
std::size_t keywordSearches() {
    std::size_t count = 0;
    for (const auto& search : services::PlaceSearch::asked()) count += search["search"] == "keyword";
    return count;
}

TEST(ZOPMapSearchTextField, ReportsOnlyChangedTrimmedTextAndNothingWhileComposing) {
    qvtest::ScreenStage stage;
    auto field = std::make_shared<ZOPMapSearchTextField>(ui::Rect(0, 0, 300, 32));
    stage.root()->view()->addSubview(field);
    std::vector<std::string> reports;
    // Reads lastText() inside the block, which therefore has to be updated before the block is
    // called.
    field->setTextChangedBlock([&] { reports.push_back(*field->lastText()); });
    // The language decides whether marked text is held back: with Chinese it is unfinished pinyin,
    // with English it counts as text.
    ui::Keyboard::shared().setPrimaryLanguage("zh-Hans");

    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(reports, std::vector<std::string>{""}) << "the keyboard coming up reports the empty text once";
    // The field is empty here too, but it is being edited, so the blank view stands in place of
    // the search icon.
    EXPECT_EQ(field->leftView(), field->leftBlankView());

    field->insertText("翠苑");
    field->insertText(" ");  // the trimmed text did not change
    field->setMarkedText("yi");
    field->setMarkedText("yiqu");
    EXPECT_EQ(reports, (std::vector<std::string>{"", "翠苑"})) << "nothing while pinyin is composed";
    // Trimming touches the ends only. The space typed earlier was dropped while it was last, and
    // now sits inside the text and is kept.
    field->insertText("一区");  // the candidate replaces the marked text
    EXPECT_EQ(reports.back(), "翠苑 一区");
    // The three reports are the empty text, "翠苑" and "翠苑 一区"; the space and the two steps of
    // pinyin added none.
    EXPECT_EQ(reports.size(), 3u);

    // Another keyboard reports composing text at once.
    ui::Keyboard::shared().setPrimaryLanguage("en-US");
    field->setMarkedText("x");
    EXPECT_EQ(reports.back(), "翠苑 一区x");
    ui::Keyboard::shared().setPrimaryLanguage("zh-Hans");
    field->setMarkedText("");
    // The icon needs both conditions, so the field gives up the keyboard as well as its text.
    field->resignFirstResponder();
    field->setText("");
    field->onTextChanged();
    EXPECT_EQ(field->leftView(), field->leftSearchView()) << "empty and idle: the search icon";
}

// Keeps a screen that is built but not yet shown, so a test can still set it up before pushing it.
class ZOPMapSearchViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPMapSearchManager::sharedManager().resetForTesting();
        ZOPSettings::sharedInstance().setCity(hangzhou());
        services::PlaceSearch::asked().clear();
        ui::Keyboard::shared().setPrimaryLanguage("zh-Hans");
        screen = std::make_shared<ZOPMapSearchViewController>();
        // Set before the screen is pushed, so that the first search already carries the city.
        screen->setCity(hangzhou());
        screen->setPickBlock([this](const ZOPPoi& poi) { picked.push_back(poi); });
    }
    void TearDown() override { ZOPMapSearchManager::sharedManager().resetForTesting(); }
    // Goes in as keyboard input does, so the change reports and the search they start run without
    // further calls.
    void type(const std::string& text) { screen->searchBar().insertText(text); }
    // Gives an empty string both when the table has no placeholder and when its label is blank;
    // for the tests either one means that no message is shown.
    std::string emptyText() {
        auto placeholder =
            std::dynamic_pointer_cast<RQTablePlaceholderView>(screen->tableView().tableFooterView());
        return placeholder ? placeholder->label().text() : std::string();
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    std::shared_ptr<ZOPMapSearchViewController> screen;
    std::vector<ZOPPoi> picked;
};

TEST_F(ZOPMapSearchViewControllerTest, OpensOnTheEmptyKeywordThenPagesByTwenty) {
    stage.push(screen);
    EXPECT_TRUE(screen->searchBar().isFirstResponder());
    EXPECT_EQ(keywordSearches(), 0u) << "the empty keyword searches nothing";
    EXPECT_EQ(screen->footer().state(), ui::RefreshState::NoMoreData);
    // The picture may not have been made yet or may be hidden; both leave nothing to see under an
    // empty list.
    EXPECT_TRUE(screen->footer().nomoreDataImage() == nullptr ||
                screen->footer().nomoreDataImage()->isHidden());
    EXPECT_EQ(emptyText(), "");

    type("路");  // every street address: several pages
    stage.settle();
    ASSERT_EQ(keywordSearches(), 1u);
    const auto& asked = services::PlaceSearch::asked().back();
    EXPECT_EQ(asked["keywords"], "路");
    EXPECT_EQ(asked["city"], "杭州");
    EXPECT_EQ(asked["page"], 1);
    EXPECT_EQ(asked["offset"], 20);
    EXPECT_EQ(screen->resultArr().size(), 20u);
    // Holds the page to ask for next, not the one just shown, so it is 2 after page 1 has arrived.
    EXPECT_EQ(screen->page(), 2);
    EXPECT_EQ(screen->footer().state(), ui::RefreshState::Idle) << "a full page: more may follow";

    std::size_t pages = 1;
    // The limit of 20 keeps a footer that stays idle from looping for ever; the state check after
    // the loop then fails.
    while (screen->footer().state() == ui::RefreshState::Idle && pages < 20) {
        screen->footer().beginRefreshing();
        stage.settle();
        ++pages;
        // The counter was just raised, so the first round, going from 1 to 2, expects the request
        // for page 2.
        EXPECT_EQ(services::PlaceSearch::asked().back()["page"], static_cast<int>(pages));
    }
    EXPECT_EQ(screen->footer().state(), ui::RefreshState::NoMoreData);
    // More than two full pages of 20, which shows that later pages are added to the list and do
    // not replace it.
    EXPECT_GT(screen->resultArr().size(), 40u);
    EXPECT_EQ(screen->tableView().numberOfRows(0), static_cast<std::int64_t>(screen->resultArr().size()));
    ASSERT_TRUE(screen->footer().nomoreDataImage());
    EXPECT_FALSE(screen->footer().nomoreDataImage()->isHidden()) << "the list ended with rows: end picture";
    EXPECT_EQ(emptyText(), "");
}

TEST_F(ZOPMapSearchViewControllerTest, NoResultShowsTheEmptyViewAndClearingEmptiesTheList) {
    stage.push(screen);
    type("火星基地");
    stage.settle();
    EXPECT_TRUE(screen->resultArr().empty());
    EXPECT_EQ(emptyText(), "没有搜索结果");
    EXPECT_EQ(screen->footer().state(), ui::RefreshState::NoMoreData);
    EXPECT_TRUE(screen->footer().nomoreDataImage() == nullptr ||
                screen->footer().nomoreDataImage()->isHidden());

    screen->searchBar().setText("翠苑");
    // Called by hand because the text was set from code and not typed.
    screen->searchBar().onTextChanged();
    stage.settle();
    EXPECT_FALSE(screen->resultArr().empty());
    EXPECT_EQ(emptyText(), "");
    // Nothing settles between this and the checks, so the list has to be emptied by the call
    // itself.
    screen->searchBar().clear();
    EXPECT_TRUE(screen->resultArr().empty()) << "cleared at once, before any answer";
    EXPECT_EQ(emptyText(), "");
    EXPECT_EQ(screen->footer().state(), ui::RefreshState::NoMoreData);
}

// An answer is held against the field's text as it stands, spaces included, while a new search
// depends on the trimmed text. Typing a space therefore drops the answer for "翠苑" without starting
// another search: one request, no rows, and the next page still 1.
TEST_F(ZOPMapSearchViewControllerTest, AnswersForAnOlderTextAreDropped) {
    stage.push(screen);
    type("翠苑");
    type(" ");  // the answer no longer matches the field, and the trimmed text did not change
    stage.settle();
    EXPECT_EQ(keywordSearches(), 1u);
    EXPECT_TRUE(screen->resultArr().empty());
    EXPECT_EQ(screen->page(), 1);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "") << "the HUD goes all the same";

    // A page asked for after the text changed is dropped too.
    screen->searchBar().deleteBackward();
    // Removing the space brings back "翠苑", which is no change of the trimmed text and starts
    // nothing, so the search is started directly.
    screen->searchWithKeyword("翠苑", true);
    stage.settle();
    // A copy, needed because the screen's own list may change before the sizes are compared.
    const auto shown = screen->resultArr();
    ASSERT_FALSE(shown.empty());
    screen->footer().beginRefreshing();
    // Changes the text while the request for the next page is pending. Its rows would belong to
    // "翠苑", so the list has to keep its size.
    screen->searchBar().setText("嘉绿");
    stage.settle();
    EXPECT_EQ(screen->resultArr().size(), shown.size());
}

// The same refusal, support_delivery 0, gives two different tips: without a shop, partnerId 0, the
// service is not open there, and with a shop the place is outside its area.
TEST_F(ZOPMapSearchViewControllerTest, PickingChecksTheServer) {
    struct Case {
        const char* what;
        std::int64_t partnerId;
        bool hideCity;
        nlohmann::json answer;
        std::string tip;
        std::size_t picks;
    };
    const std::vector<Case> cases = {
        {"served", 0, false, {{"name", "翠苑一区"}, {"community_id", 1}, {"support_delivery", 1}}, "", 1},
        {"not served", 0, false, {{"support_delivery", 0}}, "尚未开通Quilvane服务", 0},
        {"outside the shop's area", 2, false, {{"support_delivery", 0}}, "超出商家配送范围", 0},
    };
    // The screen is pushed and searched once; the cases share its rows and differ only in the
    // settings and the server's answer.
    stage.push(screen);
    type("翠苑一区");
    stage.settle();
    ASSERT_FALSE(screen->resultArr().empty());
    EXPECT_EQ(screen->resultArr().front().uid, "B0FFDEMO1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        picked.clear();
        screen->setPartnerId(c.partnerId);
        screen->setHideCity(c.hideCity);
        // The previous tap put the keyboard away, so it has to come up again before this case can
        // show that picking hides it.
        screen->searchBar().becomeFirstResponder();
        screen->tableView().tapRow({0, 0});
        EXPECT_FALSE(screen->searchBar().isFirstResponder()) << "picking puts the keyboard away";
        ASSERT_EQ(api.calls.back().api, "zop.c.getCommunityByPoi");
        EXPECT_EQ(api.calls.back().body["partnerId"], c.partnerId);
        // Calls pile up over the cases, so the answer goes to the newest one.
        api.succeed(api.calls.size() - 1, c.answer);
        // A short step, so that the tip is read while it is still on show.
        stage.advance(0.05);
        EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), c.tip);
        EXPECT_EQ(picked.size(), c.picks);
        // Without this a tip left from one case could be read as the result of the next.
        stage.clearHud();
    }
    // With hideCity, a place of another city is refused on the device.
    auto& results = const_cast<std::vector<services::Place>&>(screen->resultArr());
    // The cast above gives write access to the screen's own list, so this changes the row that is
    // about to be tapped.
    results[0].citycode = "021";
    screen->setHideCity(true);
    // An unchanged count afterwards shows that the refusal was made without asking the server.
    const std::size_t calls = api.calls.size();
    screen->tableView().tapRow({0, 0});
    stage.advance(0.05);
    EXPECT_EQ(api.calls.size(), calls);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "请选择杭州的地址");
}

TEST(Shots, KeywordSearch) {
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    ZOPMapSearchManager::sharedManager().resetForTesting();
    auto screen = std::make_shared<ZOPMapSearchViewController>();
    screen->setCity(hangzhou());
    stage.push(screen);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_search_empty"));
    screen->searchBar().insertText("苑");
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_search_results"));
    // Adds to the text already there, so the last picture is of a search for "苑火星", which should
    // find nothing.
    screen->searchBar().insertText("火星");
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_search_no_result"));
    ZOPMapSearchManager::sharedManager().resetForTesting();
}

}  // namespace
