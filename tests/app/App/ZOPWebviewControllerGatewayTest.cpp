// The in-app web page on the product's pages as the stand-in gateway serves them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/Account/ZOPWebPage.h"
#include "app/App/ZOPComposition.h"
#include "app/App/ZOPWebviewController.h"
#include "app/Checkout/ZOPRedEnvelopeTableViewController.h"
#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Goods/ZOPGroupBuyTexts.h"
#include "app/Location/ZOPCommunityServiceViewController.h"
#include "app/Location/ZOPSeverCell.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "app/Shared/ZOPWebPageURL.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Permissions.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/web/WebEngine.h"
#include "tests/app/App/support/PageScript.h"
#include "tests/support/DesktopZone.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Page = std::shared_ptr<ZOPWebviewController>;

// The stand-in gateway serving the web pages at the web host, and a stage to open them on.
struct GatewayPages {
    explicit GatewayPages(gw::GatewayOptions options = {}) {
        resident.startGateway(std::move(options));
        const std::string base = resident.gateway().baseUrl();  // "https://127.0.0.1:<port>/"
        host = base.substr(8, base.size() - 9);
        core::Settings::shared().setForTesting(
            {{"smsSalt", resident.gatewayOptions().smsSalt}, {"webHost", host}, {"webDomain", "127.0.0.1"}});
        ZOPWebviewController::registerScreen();
        services::Permissions::shared().setStatusForTesting(services::PermissionKind::Calendar,
                                                            services::AuthorizationStatus::Authorized);
    }
    ~GatewayPages() {
        services::Permissions::shared().resetForTesting();
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    }

    // Opens a page and waits until its first load finished or failed.
    Page open(const std::string& address) {
        webtest::engineStarted();
        auto page = std::make_shared<ZOPWebviewController>();
        page->setUrl(address);
        stage.push(page);
        EXPECT_TRUE(web::WebEngine::waitUntil([&] { return !page->firstTime() || page->failureView(); }));
        return page;
    }
    static nlohmann::json evaluate(ZOPWebviewController& page, const std::string& script) {
        return webtest::evaluate(*page.webView(), script);
    }
    // Lets the engine draw what the page shows now, then writes the stage's window.
    void shot(ZOPWebviewController& page, const std::string& name) {
        const auto drawn = page.webView()->picturesDrawn();
        web::WebEngine::waitUntil([&] { return page.webView()->picturesDrawn() > drawn + 1; }, 3.0);
        stage.settle();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name));
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    std::string host;
};

TEST(ZOPWebviewControllerGateway, TheCampaignPageAddsToTheRealCart) {
    GatewayPages pages;
    auto page = pages.open(*ZOPWebPageURL("h5/campaign.html?v=2"));
    EXPECT_EQ(page->title(), "VUZ特卖");
    // The page asks for the share button and the cart button as it loads.
    ASSERT_TRUE(
        web::WebEngine::waitUntil([&] { return page->shopCarBtn() && !page->shareButton()->isHidden(); }));
    EXPECT_EQ(page->shareTitle(), "VUZ特卖 限时抢购");
    EXPECT_EQ(page->shareUrl().rfind("https://" + pages.host + "/h5/campaign.html?v=2", 0), 0u);

    pages.evaluate(*page, "document.querySelector('button[onclick^=addToCart]').click(); 1");
    ASSERT_TRUE(
        web::WebEngine::waitUntil([] { return ZOPSettings::sharedInstance().shopCar()->quantity() == 1; }));
    const auto& entries = ZOPSettings::sharedInstance().shopCar()->shopCarPartners();
    ASSERT_EQ(entries.count(1), 1u);
    EXPECT_EQ(entries.at(1)->shopCarTeams().count(1), 1u) << "the first item of the flash-sale shop";
    EXPECT_EQ(imageVs(pages.stage.window()).size(), 1u) << "the flight to the cart button";

    // A reminder for the item that is not on sale yet.
    pages.evaluate(*page, "document.querySelector('button.remind').click(); 1");
    ASSERT_TRUE(web::WebEngine::waitUntil([&] {
        return pages.evaluate(*page, "document.getElementById('note').textContent") == "已设置提醒";
    }));
    ASSERT_TRUE(web::WebEngine::waitUntil([&] {
        return pages.evaluate(*page, "document.querySelector('button.remind').textContent") == "已提醒";
    }));

    // The rules link opens a new page carrying the page's version and the community.
    pages.evaluate(*page, "document.querySelector('a[href=\"rule.html\"]').click(); 1");
    ASSERT_TRUE(web::WebEngine::waitUntil([&] { return pages.stage.top() != page.get(); }));
    auto* rules = dynamic_cast<ZOPWebviewController*>(pages.stage.top());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->url(), "https://" + pages.host + "/h5/rule.html?v=2&community_id=0");
}

TEST(ZOPWebviewControllerGateway, NoticeAndStewardPagesShowTheCommunitysData) {
    GatewayPages pages;
    auto notice = pages.open(ZOPNoticePageURL(1, 1));
    EXPECT_EQ(notice->title(), "社区公告");
    EXPECT_EQ(pages.evaluate(*notice, "document.querySelector('h1').textContent"), "停水通知");
    auto steward = pages.open(ZOPStewardPageURL(1));
    EXPECT_EQ(pages.evaluate(*steward, "document.querySelector('h1').textContent"), "王管家");
}

// On a desktop outside China a notice tells one time, in its row of the community's list and on its page,
// whose date the server writes on the community's clock. At 01:00 in China (noon the day before in New York)
// a notice of two hours ago is yesterday's at 23:00, and one of four days ago is dated by China's day.
TEST(ZOPWebviewControllerGateway, ANoticeTellsOneTimeInTheListAndOnItsPageOnADesktopElsewhere) {
    testsupport::DesktopZone desktop("America/New_York");
    // As the program does at start.
    ZOPComposition::install();
    constexpr std::int64_t now = 1797440400;  // 2026-12-17 01:00 in China, 2026-12-16 12:00 in New York
    core::RunLoop::main().setEpochSeconds(static_cast<double>(now));
    gw::GatewayOptions options;
    options.clock = [] { return now; };
    GatewayPages pages(options);
    ASSERT_TRUE(pages.resident.signIn());
    ZOPPoi point;
    point.poi = "B0001";
    point.name = "文三新村";
    point.community_id = 1;
    ZOPSettings::sharedInstance().setPoi(point);

    auto list = pages.stage.push(std::make_shared<ZOPCommunityServiceViewController>());
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !list->notices().empty() && !list->isLoading(); }));
    const auto rowTitled = [&](const std::string& title) -> std::int64_t {
        for (std::size_t row = 0; row < list->notices().size(); ++row) {
            if (list->notices()[row].title == title) return static_cast<std::int64_t>(row);
        }
        return -1;
    };
    struct Case {
        const char* title;
        const char* listed;
        const char* dated;
    };
    const Case cases[] = {
        {"停水通知", "昨天 23:00", "2026-12-16 23:00"},
        {"物业服务提示", "12月13日 1:00", "2026-12-13 01:00"},
    };
    for (const auto& c : cases) {
        const std::int64_t row = rowTitled(c.title);
        ASSERT_GE(row, 0) << c.title;
        const auto cell = std::dynamic_pointer_cast<ZOPSeverCell>(
            list->cellForRow(list->tableView(), ui::IndexPath::forRow(row, 0)));
        ASSERT_NE(cell, nullptr) << c.title;
        EXPECT_EQ(cell->timeLabel().text(), c.listed) << c.title;
        const auto& notice = list->notices()[static_cast<std::size_t>(row)];
        auto page = pages.open(ZOPNoticePageURL(notice.notice_id, 1));
        EXPECT_EQ(pages.evaluate(*page, "document.querySelector('.meta').textContent"), c.dated) << c.title;
    }
}

// Every page the application opens, one case each: each starts the browser engine afresh, which under the
// sanitizers on a loaded machine takes many seconds.
struct ServedPage {
    const char* name;
    std::string (*address)(const GatewayPages&);
};

const ServedPage kServedPages[] = {
    {"Talk", [](const GatewayPages&) { return ZOPWebPage::talkPageUrl(); }},
    {"RedEnvelopeRules", [](const GatewayPages&) { return ZOPRedEnvelopeTableViewController::ruleURL(); }},
    {"GroupBuyList", [](const GatewayPages&) { return ZOPGroupBuyListURL(); }},
    {"GroupRules", [](const GatewayPages&) { return *ZOPWebPageURL(kGroupRuleDefaultPath); }},
    {"PastedGroupBuy",
     [](const GatewayPages& pages) { return fmt::format(ZOPUrlHandle::kPastePageFormat, pages.host, 1); }},
    {"Notice", [](const GatewayPages&) { return ZOPNoticePageURL(1, 1); }},
    {"Steward", [](const GatewayPages&) { return ZOPStewardPageURL(1); }},
    // As ./x run sets the parameters.
    {"Logistics", [](const GatewayPages&) { return *ZOPWebPageURL("h5/logistics.html?id=") + "1"; }},
};

// A case is told by its page's name, in its name and in a failure.
void PrintTo(const ServedPage& page, std::ostream* out) {
    *out << page.name;
}

class EveryPageTheApplicationOpens : public testing::TestWithParam<ServedPage> {};

TEST_P(EveryPageTheApplicationOpens, IsServed) {
    GatewayPages pages;
    const std::string address = GetParam().address(pages);
    SCOPED_TRACE(address);
    auto page = pages.open(address);
    EXPECT_EQ(page->failureView(), nullptr);
    EXPECT_FALSE(page->firstTime());
    EXPECT_FALSE(page->title().empty()) << "the page's own title";
}

INSTANTIATE_TEST_SUITE_P(ZOPWebviewControllerGateway, EveryPageTheApplicationOpens,
                         testing::ValuesIn(kServedPages), testing::PrintToStringParamName());

TEST(ZOPWebviewControllerGateway, APageThatCannotBeLoadedSaysSo) {
    GatewayPages pages;
    auto page = pages.open(*ZOPWebPageURL("h5/nothing.html"));
    ASSERT_NE(page->failureView(), nullptr);
    EXPECT_TRUE(page->firstTime()) << "links still load in place";
    EXPECT_NE(host::TestDriver::findText(*page->view(), ZOPWebviewController::kLoadFailedText), nullptr);
    // A page that loads takes its place.
    page->setUrl(*ZOPWebPageURL("h5/rule.html"));
    page->loadData();
    ASSERT_TRUE(web::WebEngine::waitUntil([&] { return !page->firstTime(); }));
    EXPECT_EQ(page->failureView(), nullptr);
    EXPECT_EQ(host::TestDriver::findText(*page->view(), ZOPWebviewController::kLoadFailedText), nullptr);
}

TEST(Shots, AppWebPages) {
    GatewayPages pages;
    auto page = pages.open(*ZOPWebPageURL("h5/campaign.html?v=2"));
    web::WebEngine::waitUntil([&] { return page->shopCarBtn() && !page->shareButton()->isHidden(); });
    pages.evaluate(*page, "document.querySelector('button[onclick^=addToCart]').click(); 1");
    web::WebEngine::waitUntil([] { return ZOPSettings::sharedInstance().shopCar()->quantity() == 1; });
    pages.stage.advance(1.0);
    pages.shot(*page, "app_web_campaign");
    pages.shot(*pages.open(ZOPNoticePageURL(1, 1)), "app_web_notice");
    pages.shot(*pages.open(ZOPStewardPageURL(1)), "app_web_steward");
    pages.shot(*pages.open(ZOPGroupBuyListURL()), "app_web_groupbuy");
    pages.shot(*pages.open(*ZOPWebPageURL("h5/rule.html")), "app_web_rule");
    pages.shot(*pages.open(*ZOPWebPageURL("h5/nothing.html")), "app_web_failed");
}

}  // namespace
