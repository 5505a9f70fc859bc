// The group-buy item page against scripted answers: loading, sections, the bottom bar, the open button on the
// server's clock, opening a group, the address and the navigation bar.
#include "app/Goods/ZOPTeamGroupViewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPGroupSetting.h"
#include "app/Model/ZOPTeam.h"
#include "app/Model/ZOPUser.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/TeamPageStage.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/FaultCapture.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Layout = std::vector<std::vector<std::string>>;
using State = ZOPGroupBottomView::OpenState;
constexpr const char* kSetting = "zop.g.getGroupBuySetting";
constexpr const char* kBanner = "zop.g.getGroupBuyBanner";
// The rows of the first section when the setting has cities; without any, the city row in the
// middle drops out.
const std::vector<std::string> kFirst = {"ZOPGroupTeamNameCell", "ZOPGroupCityCell", "ZOPGroupPresonCell"};

// A setting open for an hour either side of the server's now, with its item's fields of `item` laid over.
nlohmann::json settingAnswer(const nlohmann::json& extra = nlohmann::json::object(),
                             const nlohmann::json& item = nlohmann::json::object()) {
    // All times are taken from the server's clock as it stands at the call, so a test that moves
    // the clock has to do so before it builds its answer.
    const std::int64_t now = ZOPResidentState::serverNow();
    nlohmann::json team = {
        {"id", 1},
        {"partner_id", 1},
        {"vuz", 1},
        {"title", "烟台红富士苹果 5斤装"},
        {"team_price", "29.90"},
        {"market_price", "39.90"},
        {"max_number", 200},
        {"now_number", 35},
        {"begin_time", now - 3600},
        {"expire_time", now + 3600},
        {"tohome", "Y"},
        {"topImagesArr", {"https://pictures.test/g1.jpg", "https://pictures.test/g2.jpg"}}};
    // Each key given replaces the whole default value, lists included.
    for (const auto& [key, value] : item.items()) team[key] = value;
    nlohmann::json setting = {{"id", 7},
                              {"team_id", 1},
                              {"person_quantity", "3"},
                              {"user_open_max", 2},
                              {"cityList", {"杭州"}},
                              {"begin_time", now - 7200},
                              {"expire_time", now + 7200},
                              {"teamInfo", team}};
    // Laid over last: a `teamInfo` in `extra` would replace the complete item, along with the
    // fields just taken from `item`.
    for (const auto& [key, value] : extra.items()) setting[key] = value;
    return setting;
}

const nlohmann::json kBannerAnswer = {
    {"id", 3}, {"pic", "banner.png"}, {"url", "quilvane://vuz?category_id=10"}};

class GroupBuyPageTest : public ::testing::Test {
  protected:
    // With no screens registered, a screen the page opens by its class name comes up as a
    // ZOPStandInViewController, whose class name and properties the tests can read.
    void SetUp() override { ZOPScreenRegistry::shared().resetForTesting(); }
    void TearDown() override {
        // The wall clock goes back to the system's, for the tests after this one.
        core::RunLoop::main().setEpochSeconds(
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
        stage.clearHud();
        // The presenters and routers set by the tests capture locals of the test body by
        // reference. Those locals are gone by now, so the lambdas must not stay behind in the
        // global objects.
        ZOPSignInGate::setPresenter({});
        ZOPUrlHandle::sharedInstance().setRouter({});
        // The server time is kept as an offset to the device's clock, so zero puts both back in
        // step.
        ZOPSettings::sharedInstance().setServerTime(0);
        // Comes last, so that faults raised by the clean-up above are looked at too.
        goodstest::expectNoRowFaults(faults.faults);
    }
    // The default id is the one settingAnswer() carries. Nothing is answered yet when this
    // returns, so the tests choose the order of the answers.
    std::shared_ptr<ZOPTeamGroupViewController> open(std::int64_t id = 7) {
        auto page = std::make_shared<ZOPTeamGroupViewController>();
        page->setGroupId(id);
        return stage.push(page);
    }
    bool answer(const std::string& api, const nlohmann::json& data) {
        // Returns false without settling when the call could not be answered, so callers check the
        // result rather than go on with a page that got nothing.
        if (!server.succeedLatest(api, data)) return false;
        stage.settle(0.5);
        return true;
    }
    // The page with the setting (and, when given, the banner) answered.
    std::shared_ptr<ZOPTeamGroupViewController> loaded(const nlohmann::json& setting = settingAnswer(),
                                                       const std::optional<nlohmann::json>& banner = {}) {
        // The default setting is built anew at each call, so its times fit the clock of that
        // moment.
        auto page = open();
        EXPECT_TRUE(answer(kSetting, setting));
        // An empty optional makes the banner call fail, while a JSON null is a successful answer
        // with nothing in it; the tests use both.
        if (banner) {
            EXPECT_TRUE(answer(kBanner, *banner));
        } else {
            EXPECT_TRUE(server.failLatest(kBanner));
            stage.settle(0.5);
        }
        return page;
    }
    // Counts the bars among the page's direct subviews. bottomView() names only the current one
    // and would not show an old bar left underneath.
    static std::size_t bars(ZOPTeamGroupViewController& page) {
        std::size_t count = 0;
        for (const auto& view : page.view()->subviews())
            count += dynamic_cast<ZOPGroupBottomView*>(view.get()) ? 1 : 0;
        return count;
    }
    static std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& record : services::Analytics::shared().records()) {
            // Records of other kinds are passed over, so the lists compared in the tests hold only
            // counted events, in the order they were made.
            if (record.kind == "event") names.push_back(record.name);
        }
        return names;
    }

    // Built before the page's stage and destroyed after it, so the capture spans everything the
    // stage does.
    testsupport::FaultCapture faults;
    goodstest::GoodsState state;
    apptest::ScriptedAPIManager server;
    qvtest::ScreenStage stage;
};

TEST_F(GroupBuyPageTest, SettingAndBannerArriveInEitherOrderAndTheRowsFollowEachAnswer) {
    const Layout full = {kFirst,
                         {"ZOPVuzDelivereCell"},
                         {"ZOPVuzFavorableCell"},
                         {"ZOPTeamGroupRuleCell"},
                         {"ZOPTeamIntroductionCell"}};
    // Both rounds must end in the same layout, whichever answer comes first; only the state in
    // between differs.
    for (const bool settingFirst : {true, false}) {
        auto page = open();
        EXPECT_EQ(server.apis(), (std::vector<std::string>{kSetting, kBanner}));
        // Each call carries its own parameters: the setting is asked for by the page's id, the
        // banner by a fixed type.
        EXPECT_EQ(server.calls[0].body, (nlohmann::json{{"setting_id", 7}}));
        EXPECT_EQ(server.calls[1].body, (nlohmann::json{{"type", 21}}));
        EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "加载中...");
        EXPECT_TRUE(page->datasource().empty());
        EXPECT_EQ(page->bottomView(), nullptr);
        if (settingFirst) {
            ASSERT_TRUE(answer(kSetting, settingAnswer()));
            // The setting's answer alone ends the loading message; the banner is still outstanding
            // here.
            EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");
            EXPECT_EQ(
                goodstest::TeamPageStage::layout(*page),
                (Layout{
                    kFirst, {"ZOPVuzDelivereCell"}, {"ZOPTeamGroupRuleCell"}, {"ZOPTeamIntroductionCell"}}));
            // The banner's section goes in third, between the delivery row and the rules, and
            // moves the sections after it down by one.
            ASSERT_TRUE(answer(kBanner, kBannerAnswer));
        } else {
            ASSERT_TRUE(answer(kBanner, kBannerAnswer));
            // Rows without the setting: no cities to show yet.
            EXPECT_EQ(goodstest::TeamPageStage::layout(*page),
                      (Layout{{"ZOPGroupTeamNameCell", "ZOPGroupPresonCell"},
                              {"ZOPVuzDelivereCell"},
                              {"ZOPVuzFavorableCell"},
                              {"ZOPTeamGroupRuleCell"},
                              {"ZOPTeamIntroductionCell"}}));
            EXPECT_EQ(page->bottomView(), nullptr);
            ASSERT_TRUE(answer(kSetting, settingAnswer()));
        }
        EXPECT_EQ(goodstest::TeamPageStage::layout(*page), full) << settingFirst;
        EXPECT_EQ(bars(*page), 1u);
        ASSERT_EQ(page->autoScrollView().imageItems().size(), 2u);
        EXPECT_EQ(page->autoScrollView().imageItems()[1]->url, "https://pictures.test/g2.jpg");
        // The same object, not an equal copy: the page's item is the one inside the setting.
        EXPECT_EQ(page->team(), page->groupBuy()->teamInfo);
        stage.navigation().popViewController(false);
        stage.settle();
        // The next round reads the calls by position again, so those of this round have to go
        // first.
        server.calls.clear();
    }
}

TEST_F(GroupBuyPageTest, SectionsShowCitiesAndBannerOnlyWhenThereAreAny) {
    struct Case {
        nlohmann::json cities;
        std::optional<nlohmann::json> banner;
        Layout layout;
    };
    // The cities decide a row inside the first section, the banner decides a whole section, and
    // the two are independent. The second case answers the banner with null, which must count as
    // no banner just like the failed call in the first.
    const std::vector<Case> cases = {
        {nlohmann::json::array(),
         std::nullopt,
         {{"ZOPGroupTeamNameCell", "ZOPGroupPresonCell"},
          {"ZOPVuzDelivereCell"},
          {"ZOPTeamGroupRuleCell"},
          {"ZOPTeamIntroductionCell"}}},
        {{"杭州", "宁波"},
         nlohmann::json(nullptr),
         {kFirst, {"ZOPVuzDelivereCell"}, {"ZOPTeamGroupRuleCell"}, {"ZOPTeamIntroductionCell"}}},
        {{"杭州"},
         kBannerAnswer,
         {kFirst,
          {"ZOPVuzDelivereCell"},
          {"ZOPVuzFavorableCell"},
          {"ZOPTeamGroupRuleCell"},
          {"ZOPTeamIntroductionCell"}}},
    };
    for (const auto& c : cases) {
        auto page = loaded(settingAnswer({{"cityList", c.cities}}), c.banner);
        EXPECT_EQ(goodstest::TeamPageStage::layout(*page), c.layout) << c.cities;
        const auto sections = static_cast<std::int64_t>(c.layout.size());
        for (std::int64_t i = 0; i < sections; ++i) {
            EXPECT_DOUBLE_EQ(*page->heightForHeader(page->tableView(), i), 0.1);
            // The space between sections is the 10 points of the footer; the last section has next
            // to none. With four sections the footers are 10, 10, 10 and 0.1.
            EXPECT_DOUBLE_EQ(*page->heightForFooter(page->tableView(), i), i + 1 == sections ? 0.1 : 10.0);
        }
        // The rows report nothing to the page.
        for (std::int64_t section = 0; section < sections; ++section) {
            for (std::int64_t row = 0; row < page->numberOfRows(page->tableView(), section); ++row) {
                auto cell = page->cellForRow(page->tableView(), ui::IndexPath{section, row});
                auto* teamCell = dynamic_cast<ZOPTeamBaseCell*>(cell.get());
                ASSERT_NE(teamCell, nullptr);
                // With no delegate set, a cell has no way back to the page; taps on rows are
                // handled by the page's didSelectRow.
                EXPECT_EQ(teamCell->delegate(), nullptr);
            }
        }
        stage.navigation().popViewController(false);
        stage.settle();
    }
}

TEST_F(GroupBuyPageTest, TheBarShowsTheGroupsSizeAndTheSavingOnlyBelowTheMarketPrice) {
    const double w = ui::Screen::bounds().width();
    struct Case {
        const char* persons;
        const char* price;
        const char* saving;
    };
    // Against the default market price of 39.90, a price of 29.90 saves 10.00. An equal price and
    // a higher one, 45.00, must leave the label empty instead of showing zero or a negative
    // saving.
    for (const auto& c :
         {Case{"3", "29.90", "为您节省10.00元"}, Case{"12", "39.90", ""}, Case{"5", "45.00", ""}}) {
        auto page = loaded(settingAnswer({{"person_quantity", c.persons}}, {{"team_price", c.price}}));
        ASSERT_NE(page->bottomView(), nullptr);
        const auto& bar = *page->bottomView();
        // The bar is 49 points high at the bottom of the page's view, and its frame is in that
        // view's coordinates.
        EXPECT_EQ(bar.frame(), ui::Rect(0, page->view()->bounds().height() - 49, w, 49));
        const std::string size = std::string(c.persons) + "人团";
        EXPECT_EQ(bar.groupLabel().text(), size);
        // The label is as wide as its text plus 10 points, so "12人团" pushes the saving further
        // right than "3人团" does.
        EXPECT_DOUBLE_EQ(bar.groupLabel().frame().width(),
                         bar.groupLabel().font().sizeOfText(size).width + 10);
        EXPECT_EQ(bar.groupLabel().frame().x(), 10);
        EXPECT_DOUBLE_EQ(left(bar.moneyLabel()), right(bar.groupLabel()) + 5);
        // Two fifths of the width, rounded up to a whole point: at 414 points that is 165.6, so
        // 166.
        const double button = std::ceil(static_cast<float>(w * 2 / 5));
        EXPECT_EQ(bar.buyLimtButton().frame(), ui::Rect(w - button, 0, button, 49));
        // The saving gets what is left. The 15 taken off are the 10 before the size label and the
        // 5 between the two labels.
        EXPECT_DOUBLE_EQ(width(bar.moneyLabel()), w - width(bar.groupLabel()) - button - 15);
        EXPECT_EQ(bar.moneyLabel().text(), c.saving) << c.price;
        // The table ends where the bar begins, so its last rows are not covered.
        EXPECT_DOUBLE_EQ(page->tableView().frame().height(), page->view()->bounds().height() - 49);
        stage.navigation().popViewController(false);
        stage.settle();
    }
}

TEST_F(GroupBuyPageTest, TheOpenButtonFollowsTheServersClockOverTheEarlierBeginAndTheEarlierEnd) {
    struct Case {
        std::int64_t now;
        nlohmann::json item;
        bool enabled, selected;
        const char* title;
        ui::Color background;
    };
    const ui::Color red = ui::Color::rgb255(254, 32, 61);
    const ui::Color grey = ui::Color::rgb255(204, 204, 204);
    const ui::Color green = ui::Color::rgb255(86, 186, 74);
    // The item runs from 1000 to 5000 and the setting, as answered in the loop, from 3000 to 4000.
    // The earlier begin is the item's and the earlier end the setting's, so the group can be
    // opened from 1000 to 4000.
    const nlohmann::json window = {{"begin_time", 1000}, {"expire_time", 5000}};
    nlohmann::json soldOut = window;
    // Equal to the item's max_number of 200, which is enough to count as sold out even inside the
    // opening times.
    soldOut["now_number"] = 200;
    // Both ends belong to the opening time: 999 is too early and 1000 open, 4000 still open and
    // 4001 too late. Before the begin the button is selected as well as disabled, which sets it
    // apart from the grey states.
    const std::vector<Case> cases = {
        {900, window, false, true, "即将开团", green},     {999, window, false, true, "即将开团", green},
        {1000, window, true, false, "立即开团", red},      {2000, window, true, false, "立即开团", red},
        {3000, window, true, false, "立即开团", red},      {4000, window, true, false, "立即开团", red},
        {4001, window, false, false, "来晚了", grey},      {4500, window, false, false, "来晚了", grey},
        {2000, soldOut, false, false, "宝贝已售完", grey},
    };
    // The device's clock is behind the server's and shows a fraction: only the whole seconds count.
    constexpr double kDevice = 100000.9;
    for (const auto& c : cases) {
        auto page = open();
        ASSERT_TRUE(server.failLatest(kBanner));
        stage.settle(0.5);
        core::RunLoop::main().setEpochSeconds(kDevice);
        // For a server time of 900 the offset is 900 - 100000 = -99100, and 100000 - 99100 gives
        // 900 again. Were the .9 rounded up, the case at 4000 would be read as 4001 and come out
        // closed.
        ZOPSettings::sharedInstance().setServerTime(c.now - 100000);
        ASSERT_EQ(ZOPResidentState::serverNow(), c.now);
        // Answered only after both clocks are set, because the bar is built with its button's
        // state when this answer arrives.
        ASSERT_TRUE(answer(kSetting, settingAnswer({{"begin_time", 3000}, {"expire_time", 4000}}, c.item)));
        ASSERT_NE(page->bottomView(), nullptr);
        const auto& button = page->bottomView()->buyLimtButton();
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.now;
        EXPECT_EQ(button.isSelected(), c.selected) << c.now;
        EXPECT_EQ(button.currentTitle(), c.title) << c.now;
        // The colour is drawn as a background image, so one pixel of the image for the button's
        // current state is compared.
        EXPECT_EQ(button.currentBackgroundImage().pixel(0, 0).argb(), c.background.argb()) << c.now;
        stage.navigation().popViewController(false);
        stage.settle();
    }
    // The state worked out without a page. The clock still stands where the last case left it, but
    // settingAnswer() places its times around that same clock, so the group is open.
    EXPECT_EQ(ZOPGroupBottomView::openState(*ZOPGroupSetting::fromJSON(settingAnswer()),
                                            *ZOPTeam::fromJSON(settingAnswer()["teamInfo"]),
                                            ZOPResidentState::serverNow()),
              State::Open);
}

TEST_F(GroupBuyPageTest, ASettingWithoutItemLeavesTheButtonDisabled) {
    nlohmann::json setting = settingAnswer();
    // The answer still succeeds, so the bar is built; only the item it would take its prices and
    // its stock from is not there.
    setting.erase("teamInfo");
    auto page = loaded(setting);
    ASSERT_NE(page->bottomView(), nullptr);
    EXPECT_FALSE(page->bottomView()->buyLimtButton().isEnabled());
    EXPECT_EQ(page->bottomView()->moneyLabel().text(), "");
    EXPECT_TRUE(page->autoScrollView().imageItems().empty());
    ZOPUser user;
    user.id = 5;
    // Signed in, so that a login cannot be what holds the tap back: staying on the page must come
    // from the disabled button.
    ZOPSettings::sharedInstance().setCurrentUser(user);
    // The result of the tap is not checked, since the button is disabled; what counts is that the
    // page is still on top.
    host::TestDriver::tap(page->bottomView()->buyLimtButton());
    stage.settle(0.5);
    EXPECT_EQ(stage.top(), page.get());
}

TEST_F(GroupBuyPageTest, WithoutAUsableIdNothingIsAskedAndAFailedSettingLeavesNoBar) {
    auto idless = open(0);
    // An id of 0 stops the page before any call, the banner's included, and so no loading message
    // is put up either.
    EXPECT_TRUE(server.calls.empty());
    EXPECT_EQ(qvtest::ScreenStage::hudText(*idless), "");
    EXPECT_TRUE(idless->datasource().empty());
    EXPECT_EQ(idless->bottomView(), nullptr);
    stage.navigation().popViewController(false);
    stage.settle();

    auto page = open();
    ASSERT_TRUE(server.failLatest(kSetting));
    stage.settle(0.5);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");
    EXPECT_EQ(page->bottomView(), nullptr);
    // Without a bar the table keeps the full height; the 49 points are taken off only when a bar
    // is there.
    EXPECT_EQ(page->view()->bounds().height(), page->tableView().frame().height());
    // One picture with an empty address stands in the scroll view after a failure, whereas a
    // setting that arrives without an item leaves it with no pictures at all.
    ASSERT_EQ(page->autoScrollView().imageItems().size(), 1u);
    EXPECT_EQ(page->autoScrollView().imageItems()[0]->url, "");
}

TEST_F(GroupBuyPageTest, AFailedSettingShowsItsFailureNotRowsOfNoGroupBuy) {
    // The rows built without a setting stand only until the setting's answer, whichever answer comes first.
    for (const bool bannerFirst : {true, false}) {
        SCOPED_TRACE(bannerFirst ? "banner first" : "setting first");
        auto page = open();
        if (bannerFirst) ASSERT_TRUE(answer(kBanner, kBannerAnswer));
        ASSERT_TRUE(server.failLatest(kSetting));
        stage.settle(0.5);
        // A banner that arrives after the failure must not bring back the rows without a setting.
        if (!bannerFirst) ASSERT_TRUE(answer(kBanner, kBannerAnswer));
        EXPECT_TRUE(page->datasource().empty());
        auto placeholder =
            std::dynamic_pointer_cast<RQTablePlaceholderView>(page->tableView().tableFooterView());
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->label().text(), "服务器忙");
        EXPECT_TRUE(stage.shows("服务器忙"));
        // The text for a group that is over must not appear, since a failed load says nothing
        // about the group's times.
        EXPECT_FALSE(stage.shows(texts::tooLate));
        EXPECT_EQ(page->bottomView(), nullptr);

        // Loaded again, the setting's rows take the failure's place.
        page->loadData();
        ASSERT_TRUE(answer(kSetting, settingAnswer()));
        // No banner is answered after the reload. The fifth section is the one of the banner
        // answered earlier, which the page has kept.
        EXPECT_EQ(page->datasource().size(), 5u);
        EXPECT_EQ(std::dynamic_pointer_cast<RQTablePlaceholderView>(page->tableView().tableFooterView()),
                  nullptr);
        EXPECT_FALSE(stage.shows("服务器忙"));
        stage.navigation().popViewController(false);
        stage.settle();
    }
}

TEST_F(GroupBuyPageTest, ALoadAgainReplacesTheBarInsteadOfAddingOne) {
    auto page = loaded();
    page->loadData();
    // A different group size in the second answer shows that the bar left on the page is the new
    // one and not the first one kept.
    ASSERT_TRUE(answer(kSetting, settingAnswer({{"person_quantity", "4"}})));
    EXPECT_EQ(bars(*page), 1u);
    EXPECT_EQ(page->bottomView()->groupLabel().text(), "4人团");
}

TEST_F(GroupBuyPageTest, OpeningAGroupSignedInHandsTheSettingToTheOrderForm) {
    ZOPUser user;
    user.id = 5;
    // Signed in before the tap, so the order form opens at once without a login in between.
    ZOPSettings::sharedInstance().setCurrentUser(user);
    auto page = loaded();
    // Events from opening the page are dropped, so the list below holds only what the tap causes.
    services::Analytics::shared().resetForTesting();
    ASSERT_TRUE(host::TestDriver::tap(page->bottomView()->buyLimtButton()));
    stage.settle(0.5);
    EXPECT_EQ(events(), (std::vector<std::string>{"kUMNeighborCouponOpenApp"}));
    auto* form = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->className(), "ZOPGroupPlaceOrderViewController");
    // The setting travels to the form as JSON among its properties. Reading it back with fromJSON
    // shows that the item and the cities survive the way there.
    const auto handed = ZOPGroupSetting::fromJSON(form->properties()["groupSetting"]);
    ASSERT_TRUE(handed && handed->teamInfo);
    EXPECT_EQ(handed->id, 7);
    EXPECT_EQ(handed->teamInfo->id, 1);
    EXPECT_EQ(handed->cityList, nlohmann::json({"杭州"}));
}

TEST_F(GroupBuyPageTest, OpeningAGroupSignedOutCountsOnlyAfterTheLogin) {
    std::vector<ZOPSignInGate::Success> logins;
    // Stands in for the login screen: each request only stores its callback, so the test decides
    // which login succeeds and when.
    ZOPSignInGate::setPresenter(
        [&](const std::shared_ptr<ui::NavigationController>&, ZOPSignInGate::Success success) {
            logins.push_back(std::move(success));
        });
    auto page = loaded();
    services::Analytics::shared().resetForTesting();
    // Two taps ask for two logins. The first callback is never run, as when the resident leaves
    // the login again.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(host::TestDriver::tap(page->bottomView()->buyLimtButton()));
        stage.settle(0.5);
    }
    ASSERT_EQ(logins.size(), 2u);
    // The first login was abandoned: nothing happens for it.
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(stage.top(), page.get());
    // Only the second login succeeds, so there must be one event and one form, with nothing made
    // up for the abandoned tap.
    logins[1](2);
    stage.settle(0.5);
    EXPECT_EQ(events(), (std::vector<std::string>{"kUMNeighborCouponOpenApp"}));
    auto* form = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->properties()["groupSetting"]["id"], 7);
}

TEST_F(GroupBuyPageTest, TheDeliveryRowChangesTheAddressAndTheBannerOpensItsLinkUncounted) {
    std::vector<ZOPSignInGate::Success> logins;
    ZOPSignInGate::setPresenter(
        [&](const std::shared_ptr<ui::NavigationController>&, ZOPSignInGate::Success success) {
            logins.push_back(std::move(success));
        });
    std::vector<std::string> opened;
    // Records the link instead of following it, so the page stays on top for the steps after this
    // one.
    ZOPUrlHandle::sharedInstance().setRouter([&](const std::string& url) { opened.push_back(url); });
    auto page = loaded(settingAnswer(), kBannerAnswer);
    services::Analytics::shared().resetForTesting();
    // With the banner loaded its section is the third, index 2, and the delivery row is alone in
    // index 1.
    page->didSelectRow(page->tableView(), ui::IndexPath{2, 0});
    EXPECT_EQ(opened, (std::vector<std::string>{"quilvane://vuz?category_id=10"}));
    EXPECT_TRUE(events().empty());

    page->didSelectRow(page->tableView(), ui::IndexPath{1, 0});
    // This event is counted at the tap, before the login has succeeded, unlike the one for opening
    // a group.
    EXPECT_EQ(events(), (std::vector<std::string>{"kumDetailedpageSwitchAddress"}));
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(stage.top(), page.get());
    logins[0](1);
    stage.settle();
    EXPECT_NE(stage.top(), page.get()) << "the address list follows the login";
    // Takes the address list off again, so that the page is back on top when it is given an
    // address.
    stage.navigation().popToViewController(page.get(), false);
    stage.settle();

    ZOPExpress express;
    express.id = 12;
    express.express = "嘉绿苑西区8幢1单元602";
    express.poiInfo.poi = "B0FFDEMO2";
    // A copy of the list of sections, so the comparison below tells whether takeExpress() has put
    // new sections in place of the old ones.
    const auto before = page->datasource();
    page->takeExpress(express);
    stage.settle();
    EXPECT_NE(page->datasource(), before);
    // The address sits as a ZOPExpress in the model of the delivery row; any_cast throws if the
    // row held another type.
    EXPECT_EQ(std::any_cast<ZOPExpress>(page->datasource()[1]->cellModels()[0]->data()).id, 12);
    EXPECT_EQ(bars(*page), 1u) << "only the sections are rebuilt";
}

TEST_F(GroupBuyPageTest, TheBarFadesInAboveOneHundredWithoutAnUpperBound) {
    auto page = loaded();
    auto& bar = stage.navigation().navigationBar();
    const std::string title = "烟台红富士苹果 5斤装";
    // Each entry is the offset, the bar's opacity, the back icon and the title. The opacity is
    // (offset - 100) / 64, so 132 gives 0.5 and 196 gives 1.5, with no cut at 1. At 100 the bar is
    // still clear and has no title.
    goodstest::expectBarAtOffsets(*page, bar,
                                  {{100, 0, "icon_back3", ""},
                                   {132, 0.5, "icon_back", title},
                                   {164, 1, "icon_back", title},
                                   {196, 1.5, "icon_back", title}});
    stage.navigation().popViewController(false);
    stage.settle(0.5);
    // The navigation bar is shared by the screens on the stack, so the page has to take its
    // overlay away when it is popped.
    EXPECT_EQ(bar.overlayView(), nullptr);
}

}  // namespace
